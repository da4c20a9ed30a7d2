#include "random.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// An independent PCG32 step: the 64-bit product is formed from 32-bit halves and the
// rotation is done one bit at a time, so an error in the library's arithmetic shows.
uint32_t reference_pcg32(uint64_t* state, uint64_t increment) {
  uint64_t old = *state;
  const uint64_t mul = 6364136223846793005ull;
  uint64_t a_lo = old & 0xFFFFFFFFu, a_hi = old >> 32, m_lo = mul & 0xFFFFFFFFu, m_hi = mul >> 32;
  uint64_t product = a_lo * m_lo + (((a_lo * m_hi + a_hi * m_lo) & 0xFFFFFFFFu) << 32);
  *state = product + increment;
  uint32_t x = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  unsigned rot = static_cast<unsigned>(old >> 59);
  for (unsigned i = 0; i < rot; ++i) x = (x >> 1) | (x << 31);
  return x;
}

TEST(Pcg32, MatchesPublishedVectorForSeed42Sequence54) {
  // The published demonstration: state 0, increment 54 * 2 + 1, one step, add the seed 42,
  // one step; then the first outputs.
  pcg32_t rng = {0, (54u << 1) | 1u};
  pcg32_next(&rng);
  rng.state += 42;
  pcg32_next(&rng);
  const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                               0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (uint32_t e : expected) EXPECT_EQ(pcg32_next(&rng), e);
}

TEST(Pcg32, StartStateMatchesIndependentReference) {
  pcg32_t rng;
  pcg32_reset(&rng);
  EXPECT_EQ(rng.state, 0x09CCBD8655572FB8ull);
  EXPECT_EQ(rng.increment, 0x68AD79F869859659ull);
  uint64_t state = rng.state;
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(pcg32_next(&rng), reference_pcg32(&state, rng.increment)) << "output " << i;
  EXPECT_EQ(rng.state, state);

  pcg32_reset(&rng);
  const uint32_t first[] = {0x9ccbff57u, 0x1139e6afu, 0xb406c1d1u, 0x25a956b2u};
  for (uint32_t e : first) EXPECT_EQ(pcg32_next(&rng), e);
}

TEST(Pcg32, GlobalInstanceStartsAtStartValues) {
  // No other test in this program touches the globals before this one reads them.
  EXPECT_EQ(g_pcg32.state, PCG32_START_STATE);
  EXPECT_EQ(g_pcg32.increment, PCG32_START_INCREMENT);
  EXPECT_EQ(g_addrot.a, static_cast<uint32_t>(ADDROT_START_A));
  EXPECT_EQ(g_addrot.b, static_cast<uint32_t>(ADDROT_START_B));
}

TEST(Addrot, SequenceFromStartValues) {
  addrot_t rng = {1, 2};
  addrot_reset(&rng);
  EXPECT_EQ(rng.a, 0x514E28B7u);
  EXPECT_EQ(rng.b, 0x182F46F5u);
  const uint32_t expected[] = {0x40e69843u, 0xf159201eu, 0x6a8df0afu, 0xa5ac5a92u,
                               0xb53bf043u, 0x0028f015u, 0x00232b17u, 0x3b485629u};
  for (uint32_t e : expected) EXPECT_EQ(addrot_next(&rng), e);
}

TEST(UnitFloat, TopBitsUnderTheExponentOfOne) {
  struct Case {
    uint32_t r;
    float expected;
  };
  const Case cases[] = {
      {0u, 0.0f},
      {0x000001FFu, 0.0f},  // the low nine bits are dropped
      {0x80000000u, 0.5f},
      {0x40000000u, 0.25f},
      {0xFFFFFFFFu, 1.0f - 1.0f / 8388608.0f},  // the largest value stays below 1
      {0x00000200u, 1.0f / 8388608.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(u32_to_unit_float(c.r), c.expected) << std::hex << c.r;
}

TEST(UnitFloat, FloatVariantsUseTheNextOutput) {
  pcg32_t a, b;
  pcg32_reset(&a);
  pcg32_reset(&b);
  addrot_t c, d;
  addrot_reset(&c);
  addrot_reset(&d);
  for (int i = 0; i < 100; ++i) {
    float f = pcg32_next_float(&a);
    EXPECT_EQ(f, u32_to_unit_float(pcg32_next(&b)));
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
    EXPECT_EQ(addrot_next_float(&c), u32_to_unit_float(addrot_next(&d)));
  }
}

}  // namespace
