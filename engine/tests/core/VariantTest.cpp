/*
 * Checks a value holder that can be built from text, integers, floats, bools or nothing and read
 * back as an int, a bool or text. A table covers the conversions of the different kinds, and
 * further tests cover numbers outside the int range, ownership of text across copies and
 * assignments, and how long converted text stays readable.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Variant.h"

namespace {

TEST(Variant, ConvertsEveryKind) {
  struct Case {
    Variant value;
    int32_t asInt;
    bool asBool;
    const char* asString;
  };
  // Text counts as true only when it spells "true" in either letter case, so "42" is false
  // although its int is 42, whereas a number is true when it is not 0. Fractions are cut towards
  // zero, which takes -2.75 to -2.
  const Case cases[] = {
      {Variant("42"), 42, false, "42"},
      {Variant("true"), 0, true, "true"},
      {Variant("TRUE"), 0, true, "TRUE"},
      {Variant("yes"), 0, false, "yes"},
      {Variant(static_cast<int8_t>(-5)), -5, true, "-5"},
      {Variant(static_cast<int16_t>(-300)), -300, true, "-300"},
      {Variant(static_cast<int32_t>(5)), 5, true, "5"},
      {Variant(Long32(-7)), -7, true, "-7"},
      {Variant(static_cast<uint8_t>(200)), 200, true, "200"},
      {Variant(static_cast<uint16_t>(60000)), 60000, true, "60000"},
      {Variant(static_cast<uint32_t>(0xFFFFFFFFu)), -1, true, "-1"},  // printed with %d
      {Variant(ULong32(0)), 0, false, "0"},
      {Variant(2.75f), 2, true, "2.75"},
      {Variant(-2.75), -2, true, "-2.75"},
      {Variant(0.0f), 0, false, "0"},
      {Variant(true), 1, true, "True"},
      {Variant(false), 0, false, "False"},
      {Variant(), 0, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.AsInt(), c.asInt) << c.asString;
    EXPECT_EQ(c.value.AsBool(), c.asBool) << c.asString;
    EXPECT_STREQ(c.value.AsString(), c.asString);
  }
}

TEST(Variant, FloatConversionsOfSpecialValuesAreDefined) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Variant(nan).AsInt(), 0);
  EXPECT_TRUE(Variant(nan).AsBool());  // NaN is not 0
  // Values beyond int32_t clamp to its nearest end, whether they come from a float, a double or
  // text.
  EXPECT_EQ(Variant(1e30f).AsInt(), INT32_MAX);
  EXPECT_EQ(Variant(-1e300).AsInt(), INT32_MIN);
  EXPECT_EQ(Variant(std::numeric_limits<double>::infinity()).AsInt(), INT32_MAX);
  EXPECT_EQ(Variant("99999999999").AsInt(), INT32_MAX);
}

TEST(Variant, TextValuesOwnTheirCopies) {
  std::string source = "data/fonts/big.xml";
  Variant original(source.c_str());
  // Changing the source after construction shows that the variant holds a copy of the characters,
  // not the caller's pointer.
  source[0] = 'X';
  EXPECT_STREQ(original.AsString(), "data/fonts/big.xml");
  Variant copy(original);
  EXPECT_NE(copy.AsString(), original.AsString());
  Variant assigned(static_cast<int32_t>(3));
  assigned = original;
  EXPECT_STREQ(assigned.AsString(), "data/fonts/big.xml");
  assigned = Variant(1.5);
  EXPECT_STREQ(assigned.AsString(), "1.5");
  // Self-assignment goes through a reference. An assignment that released the old text before
  // copying the new one would read freed memory here.
  Variant& alias = copy;
  copy = alias;
  EXPECT_STREQ(copy.AsString(), "data/fonts/big.xml");
  // A null text makes an empty variant, the same kind that reads as 0, false and "".
  EXPECT_EQ(Variant(static_cast<const char*>(nullptr)).GetType(), Variant::kEmpty);
}

TEST(Variant, EachKindHasItsOwnBuffer) {
  // The temporary variants are gone at the end of their own statements, yet the texts are compared
  // later. The converted text must therefore live outside the variant, and separately for int32_t,
  // float and double: with one shared buffer the first comparison would see "0.25" instead of
  // "12".
  const char* integer = Variant(static_cast<int32_t>(12)).AsString();
  const char* number = Variant(0.5f).AsString();
  const char* wide = Variant(0.25).AsString();
  EXPECT_STREQ(integer, "12");
  EXPECT_STREQ(number, "0.5");
  EXPECT_STREQ(wide, "0.25");
}

}  // namespace
