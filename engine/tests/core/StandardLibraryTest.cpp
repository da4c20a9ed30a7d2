/*
 * Checks the engine's small C-style helpers by comparing their results with fixed expected values,
 * mostly from local tables walked in a loop. The number conversions are tested at the edges where
 * plain C++ casts have no defined result, and the text functions at full, absent and unsigned-byte
 * input. The tests share only the two constants below and run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "StandardLibrary.h"

namespace {

using namespace StandardLibrary;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// TruncateToInt32 drops the fraction towards zero, so -2.9 gives -2, and clamps what int32_t
// cannot hold: 3e9 becomes INT32_MAX. NaN gives 0. A plain cast of such values would be undefined
// behaviour.
TEST(StandardLibrary, FloatToIntegerConversionsAreDefinedEverywhere) {
  struct Case {
    double value;
    int32_t truncated;
  } cases[] = {
      {0.0, 0},
      {2.9, 2},
      {-2.9, -2},
      {kNaN, 0},
      {kInfinity, INT32_MAX},
      {-kInfinity, INT32_MIN},
      {3e9, INT32_MAX},
      {-3e9, INT32_MIN},
      {2147483647.0, INT32_MAX},
      {-2147483648.0, INT32_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncateToInt32(c.value), c.truncated) << c.value;
  }
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2, while 0.5 gives 0. Rounding halves
  // upwards would turn 2.5 into 3 and break this table.
  struct Nearest {
    float value;
    int32_t expected;
  } nearest[] = {{0.5f, 0},          {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},
                 {-1.5f, -2},        {2.6f, 3}, {kNaN, 0}, {kInfinity, INT32_MAX},
                 {-1e20f, INT32_MIN}};
  for (const Nearest& c : nearest) {
    EXPECT_EQ(ToNearestInt(c.value), c.expected) << c.value;
  }
}

// Results outside int32_t saturate, as 2^40 does. A negative exponent truncates the fraction, so
// 2^-1 = 0.5 gives 0, while a base of 1 stays 1 and a base of 0 gives INT32_MAX. INT32_MIN is
// listed because its negation does not fit an int32_t.
TEST(StandardLibrary, IntegerPower) {
  struct Case {
    int32_t base, exponent, expected;
  } cases[] = {{2, 10, 1024},      {3, 0, 1},          {-2, 3, -8},
               {2, -1, 0},         {1, -5, 1},         {10, 9, 1000000000},
               {2, 40, INT32_MAX}, {0, -1, INT32_MAX}, {2, INT32_MIN, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(IntegerPower(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
  }
}

TEST(StandardLibrary, SNPrintfAlwaysTerminates) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof(buffer));
  // The result is the length of the whole text, not of what was stored: 11 characters are
  // formatted, 7 are kept and the eighth byte holds the terminator. A result of at least the
  // buffer size therefore means the text was cut.
  EXPECT_EQ(SNPrintf(buffer, 8, "%s", "abcdefghijk"), 11);
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(SNPrintf(buffer, 8, "%d", 42), 2);
  EXPECT_STREQ(buffer, "42");
  EXPECT_EQ(SNPrintf(buffer, 4, "%s", "abcd"), 4);
  EXPECT_STREQ(buffer, "abc");
  // The marker shows that sizes of 0 and below leave the buffer untouched, even without a
  // terminator.
  buffer[0] = 'q';
  // Without room nothing is written and the result is still the whole length.
  EXPECT_EQ(SNPrintf(buffer, 0, "%s", "nothing"), 7);
  EXPECT_EQ(buffer[0], 'q');
  EXPECT_EQ(SNPrintf(buffer, -3, "%d", 12345), 5);
  EXPECT_EQ(buffer[0], 'q');
  // A null buffer only measures, even with a positive size: "ab-7" has 4 characters.
  EXPECT_EQ(SNPrintf(nullptr, 8, "%s-%d", "ab", 7), 4);
}

TEST(StandardLibrary, ComparisonsGiveMinusOneZeroOrOne) {
  EXPECT_EQ(StrCmp("a", "b"), -1);
  EXPECT_EQ(StrCmp("b", "a"), 1);
  EXPECT_EQ(StrCmp("same", "same"), 0);
  EXPECT_EQ(StrCmp("\xE9", "e"), 1);  // bytes as unsigned
  EXPECT_EQ(StrICmp("Hello", "hELLO"), 0);
  EXPECT_EQ(StrICmp("abc", "ABD"), -1);
  // Only the first 8 characters count, so the trailing X plays no part.
  EXPECT_EQ(StrNICmp("OnWmSizeX", "onwmsize", 8), 0);
  EXPECT_EQ(StrNCmp("abcx", "abcy", 3), 0);
  EXPECT_EQ(MemCompare("ab", "ac", 2), -1);
  EXPECT_EQ(MemCompare("ac", "ab", 2), 1);
}

TEST(StandardLibrary, TextHelpers) {
  char text[] = "MiXed Case 1";
  EXPECT_STREQ(StrLwr(text), "mixed case 1");
  EXPECT_STREQ(StrUpr(text), "MIXED CASE 1");
  char* copy = StrDup("duplicate");
  EXPECT_STREQ(copy, "duplicate");
  Free(copy);
  // The largest text is 32 binary digits; a sign and the terminator bring it to 34.
  char number[34];
  struct Case {
    int32_t value;
    int radix;
    const char* expected;
  } cases[] = {{0, 10, "0"},         {-123, 10, "-123"}, {255, 16, "ff"},
               {-1, 16, "ffffffff"}, {5, 2, "101"},      {INT32_MIN, 10, "-2147483648"}};
  // Radix 10 prints a sign, whereas radix 16 prints the bits as unsigned, which makes -1 come out
  // as ffffffff.
  for (const Case& c : cases) {
    EXPECT_STREQ(IToA(c.value, number, c.radix), c.expected);
  }
  EXPECT_EQ(AToI("  42abc"), 42);
  EXPECT_EQ(AToI("99999999999"), INT32_MAX);
  EXPECT_EQ(AToL("-99999999999"), INT32_MIN);
  EXPECT_FLOAT_EQ(AToF("2.5"), 2.5f);
  EXPECT_EQ(Abs(-7), 7);
  // The true result, 2147483648, is one more than int32_t can hold, so it is clamped.
  EXPECT_EQ(Abs(INT32_MIN), INT32_MAX);
}

TEST(StandardLibrary, MathHelpers) {
  EXPECT_FLOAT_EQ(Clamp01(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Clamp01(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(Clamp(-5.0f, -1.0f, 1.0f), -1.0f);
  EXPECT_NEAR(RadiansToDegrees(3.1415927f), 180.0f, 1e-4f);
  EXPECT_NEAR(DegreesToRadians(90.0f), 1.5707964f, 1e-6f);
  // The expected value is b - a, wrapped by a full turn into the range from -pi up to but not
  // including pi. For 0 and 4 the difference of 4 is too large, so it becomes 4 - 6.2831855, about
  // -2.283. A half turn comes out as -pi.
  struct Angle {
    float a, b, expected;
  } angles[] = {{0.0f, 1.0f, 1.0f},
                {0.0f, 4.0f, 4.0f - 6.2831855f},
                {1.0f, -5.0f, -6.0f + 6.2831855f},
                {0.0f, 3.1415927f, -3.1415927f}};
  for (const Angle& c : angles) {
    const float d = AngleDifference(c.a, c.b);
    EXPECT_NEAR(d, c.expected, 1e-5f) << c.a << " " << c.b;
    EXPECT_GE(d, -3.1415927f);
    EXPECT_LT(d, 3.1415927f);
  }
  EXPECT_FLOAT_EQ(SmoothStep(0, 1, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(SmoothStep(0, 1, -3), 0.0f);
  EXPECT_FLOAT_EQ(SmoothStep(0, 1, 3), 1.0f);
  // Here t = 0.5 / 2 = 0.25, and 6t^5 - 15t^4 + 10t^3 = 0.005859375 - 0.05859375 + 0.15625 =
  // 0.103515625.
  EXPECT_FLOAT_EQ(SmootherStep(0, 2, 0.5f), 0.103515625f);
  EXPECT_FLOAT_EQ(Atan(1.0f), Atan2(1.0f, 1.0f));
  float a = 1, b = 2;
  Swap(a, b);
  EXPECT_EQ(a, 2.0f);
  int32_t x = 1, y = 2;
  Swap(x, y);
  EXPECT_EQ(x, 2);
}

}  // namespace
