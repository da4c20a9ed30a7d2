#ifndef ZELMO_RANDOM_H
#define ZELMO_RANDOM_H

#include <cstdint>

// A WELL512 generator. A new generator is seeded with 1591974964; equal seeds give equal
// sequences on every build.
class Random {
 public:
  enum : uint32_t { kDefaultSeed = 1591974964u };

  Random();

  void Seed(uint32_t seed);
  // The next output.
  uint32_t RandomInteger();
  // In [0, 1): never 1.0, the largest float below 1 at most.
  float RandomFloat();
  // min..max inclusive; min without drawing when max < min.
  int32_t RandomRanged(int32_t min, int32_t max);

  void GetState(uint32_t out[16], int32_t* outIndex) const;
  // Keeps index AND 15.
  void SetState(const uint32_t in[16], int32_t index);

 private:
  uint32_t state[16];
  int32_t index;
};

#endif
