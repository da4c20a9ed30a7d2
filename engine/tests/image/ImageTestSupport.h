#ifndef ZELMO_TESTS_IMAGETESTSUPPORT_H
#define ZELMO_TESTS_IMAGETESTSUPPORT_H

// Small helpers of the image tests: ARGB values, a fixed-seed generator and pictures whose
// colours are exact at RGB565 precision.

#include <cstdint>

namespace imagetest {

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// xorshift32: the same numbers on every build.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state(seed ? seed : 1) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t state;
};

// v with its colour channels cut to RGB565 precision (low bits 0); alpha kept.
inline uint32_t Exact(uint32_t v) {
  return v & 0xFFF8FCF8u;
}

// The colour as an exact ARGB pixel of alpha a.
inline uint32_t FromRgb565(uint16_t c, uint32_t a) {
  return Argb(a, (c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3);
}

}  // namespace imagetest

#endif
