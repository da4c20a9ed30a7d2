/*
 * Tests Image without a decoder: construction, pixel access, copying, conversion from bitmaps, HSV
 * conversion, colour adjustments and the neighbourhood filters. Pixels are 32-bit values with
 * alpha in the top byte, then red, green and blue, stored row by row and cel after cel. Most
 * expected values are worked out by hand, with a tolerance of one step where float rounding may
 * show. The colour tests start from a small shared picture that is rebuilt for each use, because
 * the adjustments change an image in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Bitmap_16bitAlpha.h"
#include "Bitmap_Alpha.h"
#include "FailingAllocator.h"
#include "Image.h"

namespace {

// Packs without masking, so each argument must be at most 255; a larger one would spill into the
// channel above it.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

TEST(Image, ConstructorsGiveTheirSizesAndZeroPixels) {
  const Image empty;
  EXPECT_EQ(empty.GetWidth(), 0);
  EXPECT_EQ(empty.GetHeight(), 0);
  EXPECT_EQ(empty.GetCelCount(), 0);
  EXPECT_EQ(empty.GetPixels(), nullptr);

  const Image one(3, 2);
  EXPECT_EQ(one.GetCelCount(), 1);
  ASSERT_NE(one.GetPixels(), nullptr);
  for (int i = 0; i < 6; i++) EXPECT_EQ(one.GetPixels()[i], 0u);

  const Image cels(3, 2, 4);
  EXPECT_EQ(cels.GetCelCount(), 4);
  ASSERT_NE(cels.GetPixels(), nullptr);
  EXPECT_EQ(cels.GetPixel(2, 1, 3), 0u);

  // A cel count of 0 is accepted as a size: the width survives, unlike in the impossible sizes of
  // the next test, where it becomes 0.
  const Image noCels(3, 2, 0);
  EXPECT_EQ(noCels.GetWidth(), 3);
  EXPECT_EQ(noCels.GetCelCount(), 0);
  EXPECT_EQ(noCels.GetPixels(), nullptr);
}

TEST(Image, ImpossibleSizesAndMissingMemoryGiveAnImageWithoutPixels) {
  const Image negative(-3, 2);
  EXPECT_EQ(negative.GetPixels(), nullptr);
  EXPECT_EQ(negative.GetWidth(), 0);
  EXPECT_EQ(negative.GetCelCount(), 0);
  // 2^16 x 2^16 x 4 is 2^34 pixels, which wraps to 0 in 32-bit arithmetic and would then pass for
  // a tiny image.
  const Image huge(1 << 16, 1 << 16, 4);
  EXPECT_EQ(huge.GetPixels(), nullptr);
  EXPECT_EQ(huge.GetWidth(), 0);

  FailingAllocator failing(0);
  const Image starved(8, 8);
  EXPECT_EQ(starved.GetPixels(), nullptr);
  EXPECT_EQ(starved.GetWidth(), 0);
  // An image without pixels must still answer reads, since callers get no other sign of the
  // failure than its size and null pixels.
  EXPECT_EQ(starved.GetPixel(0, 0), 0u);
}

TEST(Image, PixelsOutsideReadZeroAndIgnoreWrites) {
  Image image(4, 3, 2);
  image.SetPixel(1, 2, 0xFF123456u);
  image.SetPixel(3, 0, 1, 0x80ABCDEFu);
  EXPECT_EQ(image.GetPixel(1, 2), 0xFF123456u);
  EXPECT_EQ(image.GetPixel(1, 2, 0), 0xFF123456u);
  EXPECT_EQ(image.GetPixel(3, 0, 1), 0x80ABCDEFu);
  // Layout: cel 1 follows cel 0, rows of the width.
  EXPECT_EQ(image.GetPixels()[(1 * 3 + 0) * 4 + 3], 0x80ABCDEFu);
  EXPECT_EQ(image.GetPixels()[2 * 4 + 1], 0xFF123456u);

  // One step beyond each end of each axis. Unchecked, these would land on other pixels of the
  // image: x = 4 in row 0 is index 4, the start of row 1, and y = 3 in cel 0 is index 12, the
  // start of cel 1.
  const int outside[][3] = {{-1, 0, 0}, {4, 0, 0}, {0, -1, 0}, {0, 3, 0}, {0, 0, 2}, {0, 0, -1}};
  for (const auto& p : outside) {
    image.SetPixel(p[0], p[1], p[2], 0xFFFFFFFFu);
    EXPECT_EQ(image.GetPixel(p[0], p[1], p[2]), 0u);
  }
  // All 4 x 3 x 2 values are searched, as a stray write would sit at a valid index where a memory
  // checker sees nothing wrong.
  for (int i = 0; i < 24; i++) {
    EXPECT_NE(image.GetPixels()[i], 0xFFFFFFFFu) << i;
  }
}

TEST(Image, CopiesOwnTheirPixelsAndDelays) {
  Image a(2, 2, 2);
  a.SetPixel(1, 1, 1, 0xFF010203u);
  Image b(a);
  // Changing the source after the copy shows that the two do not share storage.
  a.SetPixel(1, 1, 1, 0);
  EXPECT_EQ(b.GetPixel(1, 1, 1), 0xFF010203u);
  EXPECT_EQ(b.GetCelCount(), 2);

  // The target starts with another size and its own pixels, so assignment has to replace both.
  Image c(5, 5);
  c = b;
  EXPECT_EQ(c.GetWidth(), 2);
  EXPECT_EQ(c.GetPixel(1, 1, 1), 0xFF010203u);
  // An assignment that freed its old pixels before copying would read freed memory here.
  c = c;  // assigning an image to itself keeps it
  EXPECT_EQ(c.GetPixel(1, 1, 1), 0xFF010203u);

  const Image noCels(3, 3, 0);
  Image d(noCels);
  EXPECT_EQ(d.GetWidth(), 3);
  EXPECT_EQ(d.GetPixels(), nullptr);
  // Assigning an image without pixels must also drop the ones the target held.
  c = noCels;
  EXPECT_EQ(c.GetPixels(), nullptr);
  EXPECT_EQ(c.GetCelCount(), 0);
}

TEST(Image, FromABitmapPutsTheRgb565ChannelsInTheTopBits) {
  Bitmap_16bitAlpha bitmap(3, 1);
  bitmap.Clear();
  bitmap.SetPixelColor(0, 0, 0xFFFF, Transformation::None);
  bitmap.SetPixelAlpha(0, 0, 255, Transformation::None);
  bitmap.SetPixelColor(1, 0, static_cast<uint16_t>(17 << 11 | 33 << 5 | 9), Transformation::None);
  bitmap.SetPixelAlpha(1, 0, 100, Transformation::None);
  const Image image(bitmap);
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 1);
  // The 5 or 6 bits are shifted up and the low bits stay 0 instead of being filled: 31 << 3 = 0xF8
  // and 63 << 2 = 0xFC, so white does not become 0xFFFFFF.
  EXPECT_EQ(image.GetPixel(0, 0), 0xFFF8FCF8u);
  EXPECT_EQ(image.GetPixel(1, 0), Argb(100, 17 << 3, 33 << 2, 9 << 3));
  EXPECT_EQ(image.GetPixel(2, 0), 0u);

  // A mask without colour data reads colour 0.
  Bitmap_Alpha mask(1, 1);
  mask.FillAlpha(77);
  EXPECT_EQ(Image(mask).GetPixel(0, 0), Argb(77, 0, 0, 0));
}

// One colour in both forms, with all six values from 0 to 1, hue included; a sixth is one sector.
// The tests use the rows in either direction.
struct HsvCase {
  float r, g, b, h, s, v;
};

TEST(Image, RgbToHsv) {
  // Black reports saturation 1 with value 0, while grey reports saturation 0; both have hue 0. In
  // the last row the saturation is (0.5 - 0.25) / 0.5 = 0.5.
  const HsvCase cases[] = {
      {1, 0, 0, 0, 1, 1},        {0, 0, 1, 2.0f / 3, 1, 1},
      {0, 0, 0, 0, 1, 0},        {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},
      {0, 1, 0, 1.0f / 3, 1, 1}, {1, 0, 1, 5.0f / 6, 1, 1},
      {1, 1, 0, 1.0f / 6, 1, 1}, {0.5f, 0.25f, 0.25f, 0, 0.5f, 0.5f},
  };
  for (const HsvCase& c : cases) {
    float h, s, v;
    Image::RGBToHSV(c.r, c.g, c.b, &h, &s, &v);
    EXPECT_NEAR(h, c.h, 1e-6) << c.r << " " << c.g << " " << c.b;
    EXPECT_NEAR(s, c.s, 1e-6);
    EXPECT_NEAR(v, c.v, 1e-6);
  }
}

TEST(Image, HsvToRgbSectorsAndTheirEdges) {
  const HsvCase cases[] = {
      {1, 0, 0, 0, 1, 1},        {1, 0, 0, 1.0f, 1, 1},  // hue 1 is the sector of hue 0
      {0, 1, 0, 1.0f / 3, 1, 1}, {0, 0, 1, 2.0f / 3, 1, 1},
      {1, 0, 1, 5.0f / 6, 1, 1}, {0.5f, 0.5f, 0.5f, 0.3f, 0, 0.5f},
  };
  for (const HsvCase& c : cases) {
    // -1 is outside the colour range, so an output that was not written fails the comparison.
    float r = -1, g = -1, b = -1;
    Image::HSVToRGB(c.h, c.s, c.v, &r, &g, &b);
    EXPECT_NEAR(r, c.r, 1e-6) << c.h;
    EXPECT_NEAR(g, c.g, 1e-6) << c.h;
    EXPECT_NEAR(b, c.b, 1e-6) << c.h;
  }
  // Outside the sectors the outputs stay as they were, whatever the hue (NaN included).
  const float odd[] = {-0.5f, 7.0f / 6 + 0.01f, 100.0f, NAN, INFINITY, -INFINITY};
  // The sector after hue 1 ends at 7/6, and the second value lies just past it. The outputs are
  // compared exactly because they must not be written at all.
  for (float h : odd) {
    float r = 0.1f, g = 0.2f, b = 0.3f;
    Image::HSVToRGB(h, 1, 1, &r, &g, &b);
    EXPECT_EQ(r, 0.1f);
    EXPECT_EQ(g, 0.2f);
    EXPECT_EQ(b, 0.3f);
  }
}

// Builds a fresh 4 x 1 picture with two cels, so it can serve as both the input and the untouched
// reference. It mixes opaque, partly clear and clear pixels; the two middle pixels of cel 1 are
// never set and stay 0.
Image Palette4() {
  Image image(4, 1, 2);
  image.SetPixel(0, 0, 0, Argb(255, 200, 40, 10));
  image.SetPixel(1, 0, 0, Argb(128, 10, 200, 90));
  image.SetPixel(2, 0, 0, Argb(0, 255, 255, 255));
  image.SetPixel(3, 0, 0, Argb(17, 0, 0, 0));
  image.SetPixel(0, 0, 1, Argb(255, 90, 90, 250));
  image.SetPixel(3, 0, 1, Argb(255, 255, 128, 0));
  return image;
}

TEST(Image, ContrastAndBrightnessEndsKeepAlpha) {
  Image image = Palette4();
  image.AdjustContrast(0.0f);
  for (int cel = 0; cel < 2; cel++)
    for (int x = 0; x < 4; x++) {
      // Contrast 0 pulls every channel to the middle, and 0.5 x 255 = 127.5 is cut to 127 = 0x7F.
      // Clear pixels are changed as well.
      EXPECT_EQ(image.GetPixel(x, 0, cel) & 0xFFFFFF, 0x7F7F7Fu) << x << " " << cel;
      EXPECT_EQ(image.GetPixel(x, 0, cel) >> 24, Palette4().GetPixel(x, 0, cel) >> 24);
    }

  image = Palette4();
  image.AdjustBrightness(-1.0f);
  for (int cel = 0; cel < 2; cel++)
    for (int x = 0; x < 4; x++)
      EXPECT_EQ(image.GetPixel(x, 0, cel), Palette4().GetPixel(x, 0, cel) & 0xFF000000u);

  image = Palette4();
  image.AdjustBrightness(2.0f);
  EXPECT_EQ(image.GetPixel(1, 0), Argb(128, 255, 255, 255));
  image = Palette4();
  image.AdjustContrast(2.0f);  // 200 gives 1.07, 40 and 10 below 0: both ends clamp
  EXPECT_EQ(image.GetPixel(0, 0), Argb(255, 255, 0, 0));
  image = Palette4();
  image.AdjustContrast(0.5f);  // 200 / 255 -> 0.642, 40 / 255 -> 0.328
  // The results are truncated, not rounded: 0.642 x 255 = 163.7 gives 163, and blue goes from 10 /
  // 255 to 0.270, which gives 68.
  EXPECT_EQ(image.GetPixel(0, 0), Argb(255, 163, 83, 68));
}

TEST(Image, HueTurnsAndSaturation) {
  // A full turn gives the colours back up to single-precision error.
  Image image = Palette4();
  image.ShiftHue(1.0f);
  for (int cel = 0; cel < 2; cel++)
    for (int x = 0; x < 4; x++)
      for (int shift = 0; shift < 32; shift += 8) {
        // The shifts run up to 24, so alpha is compared along with the three colours.
        const int before = (Palette4().GetPixel(x, 0, cel) >> shift) & 0xFF;
        const int after = (image.GetPixel(x, 0, cel) >> shift) & 0xFF;
        EXPECT_NEAR(after, before, 1) << x << " " << cel << " " << shift;
      }

  Image back = Palette4();
  back.ShiftHue(-0.25f);
  Image forward = Palette4();
  forward.ShiftHue(0.75f);
  // Hue wraps around, so a quarter turn back and three quarters forward have to meet in the same
  // values.
  for (int x = 0; x < 4; x++) EXPECT_EQ(back.GetPixel(x, 0), forward.GetPixel(x, 0));

  // A third of a turn takes pure red to pure green.
  Image red(1, 1);
  red.SetPixel(0, 0, Argb(255, 255, 0, 0));
  red.ShiftHue(1.0f / 3);
  EXPECT_EQ(red.GetPixel(0, 0) & 0xFF00FF, 0u);
  // 254 is allowed because a channel a hair below 1.0 loses a whole step when it is truncated.
  EXPECT_GE((red.GetPixel(0, 0) >> 8) & 0xFF, 254u);

  // Taking away all of the saturation (0.5 here) leaves grey of the value; +1 on a pale
  // colour makes it pure (clamped).
  Image grey(1, 1);
  grey.SetPixel(0, 0, Argb(255, 200, 100, 100));
  // The amount is added to the saturation, not multiplied: (200 - 100) / 200 = 0.5, and 0.5 - 0.5
  // = 0 raises green and blue to the value of 200.
  grey.AdjustSaturation(-0.5f);
  const uint32_t p = grey.GetPixel(0, 0);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 1);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 200, 1);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 200, 1);
  Image pale(1, 1);
  pale.SetPixel(0, 0, Argb(9, 255, 128, 128));
  // The saturation is about 127 / 255 = 0.5 before, so adding 1 goes past the top and must be
  // clamped, or green and blue would turn negative.
  pale.AdjustSaturation(1.0f);
  EXPECT_EQ(pale.GetPixel(0, 0), Argb(9, 255, 0, 0));
}

TEST(Image, GrowMakesAPlusAndReadsThePictureBeforeThePass) {
  Image image(5, 5, 2);
  const uint32_t c = Argb(255, 10, 20, 30);
  image.SetPixel(2, 2, 0, c);
  image.Grow(1);
  for (int y = 0; y < 5; y++)
    for (int x = 0; x < 5; x++) {
      // One pass reaches only direct neighbours. If it read pixels it had just written, the colour
      // would run on to the right and bottom edges.
      const bool plus = (x == 2 && y >= 1 && y <= 3) || (y == 2 && x >= 1 && x <= 3);
      EXPECT_EQ(image.GetPixel(x, y, 0), plus ? c : 0u) << x << "," << y;
      EXPECT_EQ(image.GetPixel(x, y, 1), 0u);
    }
  image.Grow(1);
  // The second pass makes a diamond: (2, 0) and (1, 1) are two steps from the centre, while the
  // corner is four steps away.
  EXPECT_EQ(image.GetPixel(2, 0, 0), c);
  EXPECT_EQ(image.GetPixel(1, 1, 0), c);
  EXPECT_EQ(image.GetPixel(0, 0, 0), 0u);

  // Order of the neighbours: left, right, above, below; the whole value is taken.
  Image order(3, 3);
  order.SetPixel(0, 1, Argb(1, 1, 1, 1));
  order.SetPixel(2, 1, Argb(2, 2, 2, 2));
  order.SetPixel(1, 0, Argb(3, 3, 3, 3));
  order.SetPixel(1, 2, Argb(4, 4, 4, 4));
  order.Grow(1);
  // All four neighbours are set and differ, so the result names the one that was looked at first.
  EXPECT_EQ(order.GetPixel(1, 1), Argb(1, 1, 1, 1));
  // A corner looks at itself through the clamping on two sides.
  EXPECT_EQ(order.GetPixel(0, 0), Argb(3, 3, 3, 3));  // itself, then right
  EXPECT_EQ(order.GetPixel(2, 2), Argb(4, 4, 4, 4));  // left
  EXPECT_EQ(order.GetPixel(2, 0), Argb(3, 3, 3, 3));  // left

  Image empty;
  empty.Grow(3);
  EXPECT_EQ(empty.GetPixels(), nullptr);
}

TEST(Image, SampleLeavesClearSamplesOut) {
  Image image(2, 2);
  image.SetPixel(0, 0, Argb(255, 255, 0, 0));
  image.SetPixel(1, 0, Argb(255, 0, 0, 255));
  // (0, 1) stays clear; (1, 1) is green.
  image.SetPixel(1, 1, Argb(255, 0, 255, 0));
  float r, g, b, a;
  image.Sample(0, 0.0f, 0.0f, &r, &g, &b, &a);
  EXPECT_NEAR(r, 1.0f, 1e-6);
  EXPECT_NEAR(b, 0.0f, 1e-6);
  EXPECT_NEAR(a, 1.0f, 1e-6);
  image.Sample(0, 0.5f, 0.0f, &r, &g, &b, &a);
  EXPECT_NEAR(r, 0.5f, 1e-6);
  // 0.5 falls midway between the two columns, so red and blue count half each.
  EXPECT_NEAR(b, 0.5f, 1e-6);
  // Bottom row: the clear left sample takes the green one's values, so the middle of the
  // picture is half the top mix and half green, and alpha stays 1.
  image.Sample(0, 0.5f, 0.5f, &r, &g, &b, &a);
  EXPECT_NEAR(r, 0.25f, 1e-6);
  // If the clear pixel were averaged in as zeros, green would be 0.25 and alpha 0.75.
  EXPECT_NEAR(g, 0.5f, 1e-6);
  EXPECT_NEAR(b, 0.25f, 1e-6);
  EXPECT_NEAR(a, 1.0f, 1e-6);
  // Past the right and bottom edges the last pixel is repeated.
  image.Sample(0, 1.0f, 1.0f, &r, &g, &b, &a);
  EXPECT_NEAR(g, 1.0f, 1e-6);
  // A cel outside, an empty image and wild coordinates read 0 without trouble.
  image.Sample(3, 0.0f, 0.0f, &r, &g, &b, &a);
  EXPECT_EQ(a, 0.0f);
  Image().Sample(0, 1.0f, 1.0f, &r, &g, &b, &a);
  EXPECT_EQ(a, 0.0f);
  // Converting NaN or a float beyond the range of int is undefined in C++, so coordinates have to
  // be bounded before they become indexes. These two calls check no values.
  image.Sample(0, 1e30f, -1e30f, &r, &g, &b, &a);
  image.Sample(0, NAN, INFINITY, &r, &g, &b, &a);
}

TEST(Image, SharpenKeepsFlatColoursAndClearPixels) {
  // A flat opaque picture: 9c - 8c = c everywhere.
  Image flat(4, 4);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) flat.SetPixel(x, y, Argb(255, 102, 51, 204));
  // Its colour must not leak into its neighbours: at (2, 2) red would become 9 x 102 - 7 x 102 - 1
  // = 203 instead of 102.
  flat.SetPixel(3, 3, Argb(0, 1, 2, 3));
  flat.Sharpen(1.0f);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) {
      if (x == 3 && y == 3) {
        EXPECT_EQ(flat.GetPixel(x, y), Argb(0, 1, 2, 3));
        continue;
      }
      const uint32_t p = flat.GetPixel(x, y);
      EXPECT_EQ(p >> 24, 255u);
      EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 102, 1) << x << "," << y;
      EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 51, 1);
      EXPECT_NEAR(static_cast<int>(p & 0xFF), 204, 1);
    }

  // A bright dot on a dark field is pushed to white.
  Image dot(3, 3);
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 3; x++) dot.SetPixel(x, y, Argb(200, 64, 64, 64));
  dot.SetPixel(1, 1, Argb(200, 160, 160, 160));
  dot.Sharpen(1.0f);
  // 9 x 160 - 8 x 64 = 928 is far above 255 and is clamped, while alpha keeps its 200.
  EXPECT_EQ(dot.GetPixel(1, 1), Argb(200, 255, 255, 255));
  EXPECT_EQ(dot.GetPixel(1, 0) >> 24, 200u);
}

}  // namespace
