#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "Array.h"
#include "ColorQuantization.h"
#include "FailingAllocator.h"
#include "ImageTestSupport.h"

namespace {

using imagetest::Argb;

TEST(DitherTo565, SmallPictureGivesItsGoldenColoursAndChangesTheSource) {
  // Every channel carries the largest truncation error (red and blue 7, green 3), worked
  // through by hand: the right neighbour gets 7/16, below 5/16, below-left 3/16 (from x = 2
  // on) and below-right 1/16, each share truncated.
  std::vector<uint32_t> pixels(6, Argb(0x80, 7, 3, 7));
  std::vector<uint16_t> out(6, 0xAAAA);
  DitherTo565(pixels.data(), 3, 2, out.data());
  EXPECT_EQ(out, std::vector<uint16_t>({0x0000, 0x0821, 0x0000, 0x0801, 0x0821, 0x0801}));
  // The diffused error stays in the source; alpha bytes are never touched.
  EXPECT_EQ(pixels[1], Argb(0x80, 10, 4, 10));
  EXPECT_EQ(pixels[3], Argb(0x80, 9, 3, 9));
  EXPECT_EQ(pixels[4], Argb(0x80, 8, 4, 8));
  EXPECT_EQ(pixels[5], Argb(0x80, 9, 3, 9));
}

TEST(DitherTo565, ErrorAddsClampAtWhite) {
  std::vector<uint32_t> pixels = {Argb(255, 255, 255, 255), Argb(255, 255, 254, 255)};
  std::vector<uint16_t> out(2);
  DitherTo565(pixels.data(), 2, 1, out.data());
  EXPECT_EQ(out[0], 0xFFFF);
  EXPECT_EQ(out[1], 0xFFFF);
  EXPECT_EQ(pixels[1], Argb(255, 255, 255, 255));
}

TEST(DitherTo565, ExactColoursStayAndFlatColoursStayWithinOneStep) {
  imagetest::Rng rng(7);
  for (int round = 0; round < 20; round++) {
    const int w = 1 + rng.Below(19), h = 1 + rng.Below(13);
    std::vector<uint32_t> pixels(w * h);
    for (uint32_t& p : pixels) p = imagetest::Exact(rng.Next());
    const std::vector<uint32_t> before = pixels;
    std::vector<uint16_t> out(w * h);
    DitherTo565(pixels.data(), w, h, out.data());
    EXPECT_EQ(pixels, before);
    for (int i = 0; i < w * h; i++) ASSERT_EQ(out[i], ToRGB565(before[i]));
  }
  // A flat colour with a truncation error dithers to its truncation and the step above it,
  // never further, and the diffusion lifts the mean above the plain truncation.
  for (uint32_t colour : {Argb(255, 100, 151, 204), Argb(9, 5, 3, 6), Argb(255, 252, 255, 254)}) {
    const int w = 12, h = 9;
    std::vector<uint32_t> pixels(w * h, colour);
    std::vector<uint16_t> out(w * h);
    DitherTo565(pixels.data(), w, h, out.data());
    const uint16_t t = ToRGB565(colour);
    const int steps[3][3] = {{11, 31, (t >> 11) & 31}, {5, 63, (t >> 5) & 63}, {0, 31, t & 31}};
    for (const auto& s : steps) {
      int sum = 0;
      for (uint16_t c : out) {
        const int v = (c >> s[0]) & s[1];
        EXPECT_TRUE(v == s[2] || (v == s[2] + 1 && s[2] < s[1])) << std::hex << colour;
        sum += v;
      }
      if (s[2] < s[1]) {
        EXPECT_GT(sum, s[2] * w * h) << std::hex << colour << " " << s[0];
      }
    }
    for (uint32_t p : pixels) EXPECT_EQ(p >> 24, colour >> 24);
  }
}

TEST(FindNearestColor, NearestByRgbIgnoringAlphaFirstOfEquals) {
  const uint32_t palette[] = {Argb(255, 0, 0, 0), Argb(0, 100, 100, 100), Argb(255, 100, 100, 100),
                              Argb(255, 255, 0, 0), Argb(255, 0, 0, 255)};
  struct Case {
    uint32_t color;
    int index;
  };
  const Case cases[] = {
      {Argb(255, 100, 100, 100), 1},  // exact match, alpha ignored, the first of two
      {Argb(0, 1, 2, 3), 0},         {Argb(255, 200, 10, 10), 3},
      {Argb(255, 10, 10, 200), 4},   {Argb(255, 60, 60, 60), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindNearestColor(c.color, palette, 5), c.index);
  // Red and blue the same distance away: the lower index wins.
  EXPECT_EQ(FindNearestColor(Argb(255, 128, 0, 128), palette + 3, 2), 0);
  EXPECT_EQ(FindNearestColor(Argb(255, 9, 9, 9), palette, 0), 0);

  const uint32_t pixels[] = {Argb(255, 250, 0, 0),  Argb(255, 0, 0, 0),   Argb(255, 0, 0, 250),
                             Argb(255, 99, 99, 99), Argb(255, 250, 1, 1), Argb(255, 1, 1, 250)};
  uint8_t out[6];
  MapToPalette(2, pixels, out, 3, palette, 5);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 6), std::vector<uint8_t>({3, 0, 4, 1, 3, 4}));
}

TEST(DitherToPalette, GreyRowOnBlackAndWhiteGoldenAndClearPixels) {
  const uint32_t palette[] = {Argb(255, 0, 0, 0), Argb(255, 255, 255, 255)};
  // 128 goes to white (error -127: the right neighbour gets floor(-889 / 16) = -56), 72 to
  // black (+31), 159 to white, 86 to black.
  std::vector<uint32_t> row(4, Argb(255, 128, 128, 128));
  const std::vector<uint32_t> before = row;
  uint8_t out[4];
  DitherToPalette(palette, 4, row.data(), 1, 2, out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>({1, 0, 1, 0}));
  EXPECT_EQ(row, before);  // worked on a copy

  // A clear pixel gets index 0, takes no error and passes none on.
  std::vector<uint32_t> gap = {Argb(255, 128, 128, 128), Argb(0, 255, 255, 255),
                               Argb(255, 128, 128, 128)};
  uint8_t gapOut[3];
  DitherToPalette(palette, 3, gap.data(), 1, 2, gapOut);
  EXPECT_EQ(std::vector<uint8_t>(gapOut, gapOut + 3), std::vector<uint8_t>({1, 0, 1}));

  // Negative errors on the next row: a one-column picture passes 5/16 down.
  std::vector<uint32_t> column = {Argb(255, 200, 200, 200), Argb(255, 100, 100, 100)};
  uint8_t columnOut[2];
  DitherToPalette(palette, 1, column.data(), 2, 2, columnOut);
  EXPECT_EQ(columnOut[0], 1);
  EXPECT_EQ(columnOut[1], 0);  // 100 + floor(-55 x 5 / 16) = 82

  // An empty palette gives index 0 everywhere.
  uint8_t none[4] = {9, 9, 9, 9};
  DitherToPalette(palette, 4, row.data(), 1, 0, none);
  EXPECT_EQ(std::vector<uint8_t>(none, none + 4), std::vector<uint8_t>(4, 0));
}

std::vector<ColorTriplet> Triplets(std::initializer_list<std::array<int, 3>> values) {
  std::vector<ColorTriplet> out;
  for (const auto& v : values) {
    out.push_back(
        {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])});
  }
  return out;
}

std::vector<std::array<int, 3>> List(const Array<ColorTriplet>& a) {
  std::vector<std::array<int, 3>> out;
  for (int i = 0; i < a.GetCount(); i++)
    out.push_back({a.Get(i).red, a.Get(i).green, a.Get(i).blue});
  return out;
}

TEST(MedianCutQuantize, SplitsAtTheMedianOfTheLongestAxisLargestBoxFirst) {
  // Red spans 20, green 5, blue 0: the split is on red, the first two triplets (10 and 20)
  // against the third (30). The two-triplet box has the larger extent and comes out first.
  std::vector<ColorTriplet> t = Triplets({{30, 5, 0}, {10, 0, 0}, {20, 5, 0}});
  Array<ColorTriplet> out;
  MedianCutQuantize(t.data(), 3, out, 2);
  EXPECT_EQ(List(out), (std::vector<std::array<int, 3>>{{15, 2, 0}, {30, 5, 0}}));

  // Blue wins only when it is strictly the longest; equal red and green go to red.
  t = Triplets({{0, 0, 0}, {8, 8, 8}, {0, 8, 9}});
  Array<ColorTriplet> blue;
  MedianCutQuantize(t.data(), 3, blue, 2);
  EXPECT_EQ(List(blue), (std::vector<std::array<int, 3>>{{4, 4, 4}, {0, 8, 9}}));
  t = Triplets({{0, 0, 0}, {8, 8, 8}, {0, 8, 8}});
  Array<ColorTriplet> red;
  MedianCutQuantize(t.data(), 3, red, 2);
  EXPECT_EQ(List(red), (std::vector<std::array<int, 3>>{{0, 4, 4}, {8, 8, 8}}));

  // Up to maxColours, every distinct colour gets its own box.
  t = Triplets({{1, 2, 3}, {200, 100, 0}, {1, 2, 3}, {50, 50, 50}, {200, 100, 0}});
  Array<ColorTriplet> all;
  MedianCutQuantize(t.data(), 5, all, 255);
  std::set<std::array<int, 3>> distinct;
  for (const auto& c : List(all)) distinct.insert(c);
  EXPECT_EQ(distinct, (std::set<std::array<int, 3>>{{1, 2, 3}, {200, 100, 0}, {50, 50, 50}}));

  Array<ColorTriplet> empty;
  MedianCutQuantize(nullptr, 0, empty, 8);
  EXPECT_EQ(empty.GetCount(), 0);
  MedianCutQuantize(t.data(), 5, empty, 0);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(MedianCutQuantize, NeverMoreThanMaxColours) {
  imagetest::Rng rng(99);
  for (int maxColours : {1, 2, 3, 16, 255}) {
    std::vector<ColorTriplet> t(3000);
    for (ColorTriplet& c : t) {
      const uint32_t v = rng.Next();
      c = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16)};
    }
    Array<ColorTriplet> out;
    MedianCutQuantize(t.data(), static_cast<int>(t.size()), out, maxColours);
    EXPECT_EQ(out.GetCount(), maxColours);
  }
}

TEST(QuantizeToPalette, VisiblePixelsAtRgb565PrecisionWithoutDuplicates) {
  // Three distinct colours, two of which agree at RGB565 precision; the clear pixel's colour
  // is left out.
  const uint32_t pixels[] = {Argb(255, 0xF8, 0, 0), Argb(255, 0xFF, 3, 7), Argb(40, 0, 0xFC, 0),
                             Argb(0, 0, 0, 0xF8)};
  uint16_t palette[255];
  const int n = QuantizeToPalette(2, pixels, 2, palette, 255);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(std::set<uint16_t>(palette, palette + 2), (std::set<uint16_t>{0xF800, 0x07E0}));

  // More distinct colours than the bound.
  imagetest::Rng rng(5);
  std::vector<uint32_t> many(64 * 64);
  for (uint32_t& p : many) p = rng.Next() | 0xFF000000u;
  for (int bound : {255, 16, 1}) {
    std::vector<uint16_t> out(bound);
    const int count = QuantizeToPalette(64, many.data(), 64, out.data(), bound);
    EXPECT_GE(count, 1);
    EXPECT_LE(count, bound);
    EXPECT_EQ(std::set<uint16_t>(out.begin(), out.begin() + count).size(),
              static_cast<size_t>(count));
  }
  // A bound of 0 writes nothing.
  uint16_t untouched = 0x1234;
  EXPECT_EQ(QuantizeToPalette(64, many.data(), 64, &untouched, 0), 0);
  EXPECT_EQ(untouched, 0x1234);
  // No visible pixel, no colours.
  const uint32_t clear[] = {0x00FFFFFFu, 0x00123456u};
  EXPECT_EQ(QuantizeToPalette(2, clear, 1, palette, 255), 0);
}

TEST(QuantizeToPalette, TheOtherPaletteForms) {
  const uint32_t pixels[] = {Argb(255, 1, 2, 3), Argb(7, 1, 2, 3), Argb(255, 200, 100, 50),
                             Argb(0, 9, 9, 9)};
  uint32_t argb[255];
  const int n = QuantizeToARGBPalette(4, pixels, 1, argb, 255);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(std::set<uint32_t>(argb, argb + 2),
            (std::set<uint32_t>{Argb(255, 1, 2, 3), Argb(255, 200, 100, 50)}));

  const uint16_t picture[] = {0xF800, 0xF800, 0x001F, 0x07E0, 0x001F, 0x0000};
  uint16_t palette[255];
  const int m = QuantizeRGB565Image(picture, 3, 2, palette, 255);
  ASSERT_EQ(m, 4);
  EXPECT_EQ(std::set<uint16_t>(palette, palette + m),
            (std::set<uint16_t>{0xF800, 0x001F, 0x07E0, 0x0000}));
  uint8_t indexes[6];
  MapRGB565ToPalette(picture, 3, 2, palette, m, indexes);
  for (int i = 0; i < 6; i++) EXPECT_EQ(palette[indexes[i]], picture[i]);

  // Differences scaled to 8 bits: one step of green (4) is nearer than one of red (8).
  const uint16_t pair[] = {0x0800, 0x0020};
  EXPECT_EQ(FindNearestColor565(0x0000, pair, 2), 1);
  EXPECT_EQ(FindNearestColor565(0x0820, pair, 2), 0);  // a green step from the first
  EXPECT_EQ(ColorDistance565(0xFFFF, 0x0000), 31 + 63 + 31);
  EXPECT_EQ(ColorDistance565(0x0821, 0x1002), 1 + 1 + 1);
}

TEST(QuantizeToPalette, OutOfMemoryGivesNoColours) {
  const uint32_t pixels[] = {Argb(255, 1, 2, 3)};
  uint16_t palette[255];
  FailingAllocator failing(0);
  EXPECT_EQ(QuantizeToPalette(1, pixels, 1, palette, 255), 0);
}

}  // namespace
