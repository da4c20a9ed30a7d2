/*
 * Steps a ring of sixteen 32-bit words with shifts and XORs, giving one output per step, and
 * builds the float and ranged draws on that same output, so each draw advances the sequence by
 * one. Saving the words together with the index and restoring both resumes the sequence exactly.
 */
#include "Random.h"

#include <cmath>

Random::Random() : index(0) {
  Seed(kDefaultSeed);
}

void Random::Seed(uint32_t seed) {
  state[0] = seed ^ 0xF68A9FC1u;
  for (uint32_t k = 1; k < 16; k++) {
    state[k] = 1812433253u * (state[k - 1] ^ (state[k - 1] >> 30)) + k;
  }
  index = 0;
}

uint32_t Random::RandomInteger() {
  uint32_t a = state[index];
  uint32_t c = state[(index + 13) & 15];
  const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
  c = state[(index + 9) & 15];
  c ^= c >> 11;
  a = b ^ c;
  state[index] = a;
  const uint32_t d = a ^ ((a & 0xFED22169u) << 5);
  // Adding 15 and masking steps the index back by one, so 0 goes to 15 without turning negative.
  index = (index + 15) & 15;
  a = state[index];
  state[index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
  return state[index];
}

float Random::RandomFloat() {
  // The product rounds to 1.0f for the largest outputs; those give the float just below 1.
  const float value = static_cast<float>(RandomInteger()) * 2.3283064365386963e-10f;
  return value < 1.0f ? value : 0.99999994f;
}

int32_t Random::RandomRanged(int32_t min, int32_t max) {
  // Widened to 64 bits because the full int32 range holds 2^32 values. For 1 to 6, n is 6 and a
  // float of 0.5 gives offset 3, hence 4.
  const int64_t n = static_cast<int64_t>(max) - min + 1;
  if (n <= 0) {
    return min;
  }
  // Rounding of the float product may still reach n itself: the result is kept within max.
  const float scaled = RandomFloat() * static_cast<float>(n);
  int64_t offset = static_cast<int64_t>(std::floor(scaled));
  if (offset > n - 1) {
    offset = n - 1;
  }
  if (offset < 0) {
    offset = 0;
  }
  return static_cast<int32_t>(min + offset);
}

void Random::GetState(uint32_t out[16], int32_t* outIndex) const {
  for (int i = 0; i < 16; i++) {
    out[i] = state[i];
  }
  if (outIndex) {
    *outIndex = index;
  }
}

void Random::SetState(const uint32_t in[16], int32_t newIndex) {
  for (int i = 0; i < 16; i++) {
    state[i] = in[i];
  }
  index = newIndex & 15;
}
