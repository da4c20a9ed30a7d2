#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Random.h"
#include "StandardLibrary.h"

namespace {

// WELL512 as published (the tempering mask form), seeded as the engine seeds it; written
// apart from the engine's code on purpose.
struct ReferenceWell512 {
  uint32_t s[16];
  unsigned i = 0;
  explicit ReferenceWell512(uint32_t seed) {
    s[0] = seed ^ 0xF68A9FC1u;
    for (uint32_t k = 1; k < 16; k++) s[k] = 1812433253u * (s[k - 1] ^ (s[k - 1] >> 30)) + k;
  }
  uint32_t Next() {
    uint32_t a = s[i];
    uint32_t c = s[(i + 13) & 15];
    uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = s[(i + 9) & 15];
    c ^= (c >> 11);
    a = s[i] = b ^ c;
    uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
    i = (i + 15) & 15;
    a = s[i];
    s[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return s[i];
  }
};

TEST(Random, DefaultSeedMatchesTheReferenceAndKnownOutputs) {
  Random random;
  ReferenceWell512 reference(1591974964u);
  const uint32_t first[5] = {0xba065afcu, 0x090343cbu, 0xcbabac52u, 0xeb8705a3u, 0xc77a76eeu};
  for (int k = 0; k < 5; k++) {
    const uint32_t value = random.RandomInteger();
    EXPECT_EQ(value, first[k]) << k;
    EXPECT_EQ(value, reference.Next());
  }
  for (int k = 0; k < 100000; k++) {
    ASSERT_EQ(random.RandomInteger(), reference.Next()) << k;
  }
}

TEST(Random, SeedRestartsTheSequence) {
  const uint32_t seeds[] = {0u, 1u, 12345u, 0xFFFFFFFFu, 1591974964u};
  for (uint32_t seed : seeds) {
    Random random;
    random.RandomInteger();
    random.Seed(seed);
    ReferenceWell512 reference(seed);
    for (int k = 0; k < 2000; k++) {
      ASSERT_EQ(random.RandomInteger(), reference.Next()) << seed << " " << k;
    }
  }
  Random seeded;
  seeded.Seed(12345u);
  EXPECT_EQ(seeded.RandomInteger(), 0xc0ccfff2u);
  Random byDefault;
  Random explicitSeed;
  explicitSeed.Seed(Random::kDefaultSeed);
  for (int k = 0; k < 100; k++) ASSERT_EQ(byDefault.RandomInteger(), explicitSeed.RandomInteger());
}

TEST(Random, StateRoundTripsAndTheIndexIsMasked) {
  Random random;
  for (int k = 0; k < 7; k++) random.RandomInteger();
  uint32_t state[16];
  int32_t index = -1;
  random.GetState(state, &index);
  EXPECT_EQ(index, (7 * 15) & 15);
  Random copy;
  copy.SetState(state, index + 32);  // only the low four bits count
  for (int k = 0; k < 50; k++) ASSERT_EQ(copy.RandomInteger(), random.RandomInteger());
}

// A generator whose next output is wanted. With every word 0 but state[15] = x and index 0,
// the first output is x ^ (x << 2); solve that for x bit by bit from the low end.
Random WithNextOutput(uint32_t wanted) {
  uint32_t x = 0;
  for (int bit = 0; bit < 32; bit++) {
    const uint32_t have = (x ^ (x << 2)) & (1u << bit);
    if (have != (wanted & (1u << bit))) x |= 1u << bit;
  }
  uint32_t state[16] = {};
  state[15] = x;
  Random random;
  random.SetState(state, 0);
  return random;
}

TEST(Random, RandomFloatNeverReachesOne) {
  Random top = WithNextOutput(0xFFFFFFFFu);
  Random probe = top;
  EXPECT_EQ(probe.RandomInteger(), 0xFFFFFFFFu);
  const float value = top.RandomFloat();
  EXPECT_LT(value, 1.0f);
  EXPECT_EQ(value, std::nextafter(1.0f, 0.0f));

  Random zero = WithNextOutput(0);
  EXPECT_EQ(zero.RandomFloat(), 0.0f);
}

TEST(Random, RandomRangedStaysWithinItsBounds) {
  struct Case {
    int32_t min, max;
  } cases[] = {{0, 2}, {-5, 5}, {INT32_MIN, INT32_MAX}, {0, INT32_MAX}, {INT32_MIN, 0}, {7, 8}};
  for (const Case& c : cases) {
    // The largest output is where float rounding used to give max + 1. Small ranges give
    // max itself; over the widest ones the float product lands a little below.
    Random top = WithNextOutput(0xFFFFFFFFu);
    const int32_t highest = top.RandomRanged(c.min, c.max);
    EXPECT_LE(highest, c.max) << c.min << ".." << c.max;
    if (static_cast<int64_t>(c.max) - c.min < (1 << 24)) {
      EXPECT_EQ(highest, c.max) << c.min << ".." << c.max;
    }
    Random random;
    for (int k = 0; k < 2000; k++) {
      const int32_t value = random.RandomRanged(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LE(value, c.max);
    }
  }
  Random random;
  for (int k = 0; k < 100; k++) ASSERT_EQ(random.RandomRanged(5, 5), 5);
  Random untouched;
  Random drawn;
  EXPECT_EQ(untouched.RandomRanged(5, 4), 5);  // no number drawn
  EXPECT_EQ(untouched.RandomInteger(), drawn.RandomInteger());
  // The sequence the game sees for small ranges: the integer part of float x n.
  Random a;
  Random b;
  for (int k = 0; k < 1000; k++) {
    const float f = b.RandomFloat();
    ASSERT_EQ(a.RandomRanged(3, 9), 3 + static_cast<int32_t>(f * 7.0f)) << k;
  }
}

TEST(StandardLibraryRandom, SeedOfOneMeansTheDefaultSeed) {
  StandardLibrary::SeedRandom(1);
  Random reference;
  for (int k = 0; k < 10; k++)
    ASSERT_EQ(StandardLibrary::RandomInteger(), reference.RandomInteger());
  StandardLibrary::SeedRandom(42);
  Random other;
  other.Seed(42);
  EXPECT_EQ(StandardLibrary::RandomInteger(), other.RandomInteger());
}

}  // namespace
