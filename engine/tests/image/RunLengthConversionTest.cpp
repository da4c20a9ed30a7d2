/*
 * Pins down the bytes that ConvertToRLE8 and ConvertToRLE16 produce, then checks that the bitmaps
 * built on them give the picture back. The first tests compare whole streams of tiny pictures with
 * bytes written out by hand; the RunLengthRoundTrip tests encode larger or generated pictures and
 * read them back through Copy, Blit and the pixel getters. CheckRle8Form walks the streams whose
 * exact bytes are not known beforehand. Generated pictures come from a generator with a fixed
 * seed, so adding or moving one draw changes every picture after it in that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_RLE16.h"
#include "Bitmap_RLE8.h"
#include "ColorQuantization.h"
#include "FailingAllocator.h"
#include "Image.h"
#include "ImageTestSupport.h"
#include "PixelColor.h"

namespace {

using imagetest::Argb;

// Null and zero-length streams both become an empty vector, so an expected value of {} also stands
// for a stream that was not produced.
std::vector<uint8_t> Bytes(const uint8_t* data, uint32_t size) {
  return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

Image Row(std::initializer_list<uint32_t> pixels) {
  Image image(static_cast<int>(pixels.size()), 1);
  int x = 0;
  for (uint32_t p : pixels) image.SetPixel(x++, 0, p);
  return image;
}

Image Flat(int w, int h, uint32_t p) {
  Image image(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) image.SetPixel(x, y, p);
  return image;
}

// The palette index of an RGB565 colour in the result, or -1.
int IndexOf(const RLE8Conversion& r, uint16_t c) {
  for (int i = 0; i < r.paletteCount; i++)
    if (r.palette[i] == c) return i;
  return -1;
}

// Checks the encoder's choices on an RLE8 stream: every run covers 3 to 127 pixels, every
// literal 1 to 127, no group crosses a row, each row is covered exactly, and no literal holds
// three equal entries in a row (they would have been a run).
void CheckRle8Form(const std::vector<uint8_t>& s, int entryBytes, int dataWidth, int dataHeight) {
  // An ASSERT in here leaves only this helper; the calling test records the failure and goes on.
  size_t at = 0;
  for (int row = 0; row < dataHeight; row++) {
    int covered = 0;
    while (covered < dataWidth) {
      ASSERT_LT(at, s.size()) << "row " << row;
      const uint8_t c = s[at++];
      // A set top bit marks a literal, and the low seven bits count the entries that follow.
      // Otherwise the byte is a run length and a single entry follows. With entryBytes 2, header
      // 0x83 is followed by six bytes and header 5 by two.
      if (c & 0x80) {
        const int n = c & 0x7F;
        ASSERT_GE(n, 1);
        // The whole literal must lie inside the stream before the loop below reads its entries.
        ASSERT_LE(at + static_cast<size_t>(n * entryBytes), s.size());
        // Starts at the third entry and compares each with the two before it, so literals of one
        // or two entries pass without a comparison.
        for (int k = 2; k < n; k++) {
          const uint8_t* e = &s[at + k * entryBytes];
          const bool three = std::equal(e, e + entryBytes, e - entryBytes) &&
                             std::equal(e, e + entryBytes, e - 2 * entryBytes);
          EXPECT_FALSE(three) << "literal with a run of three at row " << row;
        }
        at += n * entryBytes;
        covered += n;
      } else {
        ASSERT_GE(c, 3);
        ASSERT_LE(c, 127);
        at += entryBytes;
        covered += c;
      }
      ASSERT_LE(covered, dataWidth) << "a group crosses the end of row " << row;
    }
  }
  // Equality rules out bytes left over after the last row as well as a last run whose entry is
  // missing, since a run's entry is skipped above without being read.
  EXPECT_EQ(at, s.size());
}

TEST(ConvertToRLE8, FullyTransparentKeepsOnlyTheSize) {
  Image image(5, 4);
  // White under alpha 0: the colour bits of a clear pixel must not make it count as visible.
  image.SetPixel(2, 2, 0x00FFFFFFu);
  RLE8Conversion r;
  ConvertToRLE8(image, r, false);
  EXPECT_EQ(r.width, 5);
  EXPECT_EQ(r.height, 4);
  EXPECT_EQ(r.dataWidth, 0);
  EXPECT_EQ(r.dataHeight, 0);
  EXPECT_EQ(r.paletteCount, 0);
  EXPECT_EQ(r.colorStream, nullptr);
  EXPECT_EQ(r.alphaStream, nullptr);
  EXPECT_FALSE(r.transparent);

  RLE16Conversion s;
  ConvertToRLE16(image, s, true);
  EXPECT_EQ(s.opaqueStream, nullptr);
  EXPECT_EQ(s.opaqueStreamSize, 0u);
  EXPECT_EQ(s.translucentStream, nullptr);
  EXPECT_EQ(s.dataWidth + s.dataHeight + s.dataOffsetX + s.dataOffsetY, 0);

  const Image none;
  // r still holds the 5 x 4 result, so this also checks that a conversion overwrites the sizes
  // left in its output.
  ConvertToRLE8(none, r, true);
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.height, 0);
}

// A row of pixels and the RLE8 streams expected for it. An empty alpha vector means that no alpha
// stream is expected.
struct StreamCase {
  const char* name;
  std::vector<uint32_t> row;  // one row of pixels; A, B, C stand for three opaque colours
  std::vector<uint8_t> colour;
  std::vector<uint8_t> alpha;
  bool transparent;
};

// Placeholder bytes are replaced wherever they occur, headers included, so a case must not contain
// them with another meaning: a literal of 32, 48 or 64 entries would have the header 0xA0, 0xB0 or
// 0xC0, and an alpha of 160, 176 or 192 would clash as well.
TEST(ConvertToRLE8, StreamsOfOneRow) {
  const uint32_t A = Argb(255, 0xF8, 0, 0), B = Argb(255, 0, 0xFC, 0), C = Argb(255, 0, 0, 0xF8);
  const uint32_t clear = 0, half = Argb(128, 0xF8, 0, 0);
  // Index placeholders 0xA0, 0xB0, 0xC0 are replaced by the palette indexes of A, B and C.
  auto repeat = [](uint32_t p, int n) { return std::vector<uint32_t>(n, p); };
  // No two neighbours are equal, so no run can form and 200 pixels need two literals, 127 + 73.
  // Pixel 127, the first of the second literal, is odd and therefore B.
  std::vector<uint32_t> alternating;
  for (int i = 0; i < 200; i++) alternating.push_back(i & 1 ? B : A);
  std::vector<uint8_t> alternatingStream = {0x80 | 127};
  for (int i = 0; i < 127; i++) alternatingStream.push_back(i & 1 ? 0xB0 : 0xA0);
  alternatingStream.push_back(0x80 | 73);
  for (int i = 127; i < 200; i++) alternatingStream.push_back(i & 1 ? 0xB0 : 0xA0);

  // In the colour stream 255 stands for a pixel that is not opaque, clear and translucent alike.
  // The alpha stream holds pairs of alpha and palette index, with 0, 0 for opaque and clear
  // pixels. Runs are cut at 127: 130 equal pixels leave 3, enough for a second run, while 129
  // leave 2, which become a literal with header 0x82.
  const StreamCase cases[] = {
      {"one colour", repeat(A, 4), {4, 0xA0}, {}, false},
      {"130 equal", repeat(A, 130), {127, 0xA0, 3, 0xA0}, {}, false},
      {"129 equal", repeat(A, 129), {127, 0xA0, 0x82, 0xA0, 0xA0}, {}, false},
      {"literal before a run", {A, B, B, C, C, C}, {0x83, 0xA0, 0xB0, 0xB0, 3, 0xC0}, {}, false},
      {"short runs stay literal", {A, A, B, B, A}, {0x85, 0xA0, 0xA0, 0xB0, 0xB0, 0xA0}, {}, false},
      {"clear pixel inside", {A, clear, A, A, A}, {0x82, 0xA0, 255, 3, 0xA0}, {}, true},
      {"translucent run",
       {A, half, half, half, clear},
       {0x81, 0xA0, 3, 255},  // the clear pixel lies outside the box
       {0x81, 0, 0, 3, 128, 0xA0},
       true},
      {"opaque and clear are one alpha entry",
       {half, A, clear, A, half},
       {0x85, 255, 0xA0, 255, 0xA0, 255},
       {0x81, 128, 0xA0, 3, 0, 0, 0x81, 128, 0xA0},
       true},
      {"long literal split at 127", alternating, alternatingStream, {}, false},
  };
  for (const StreamCase& c : cases) {
    Image image(static_cast<int>(c.row.size()), 1);
    for (size_t x = 0; x < c.row.size(); x++) image.SetPixel(static_cast<int>(x), 0, c.row[x]);
    RLE8Conversion r;
    ConvertToRLE8(image, r, false);
    auto resolve = [&r](std::vector<uint8_t> s) {
      for (uint8_t& b : s) {
        // The order of the palette is left to the quantizer, so each placeholder is looked up in
        // this very result.
        if (b == 0xA0) b = static_cast<uint8_t>(IndexOf(r, 0xF800));
        if (b == 0xB0) b = static_cast<uint8_t>(IndexOf(r, 0x07E0));
        if (b == 0xC0) b = static_cast<uint8_t>(IndexOf(r, 0x001F));
      }
      return s;
    };
    EXPECT_EQ(Bytes(r.colorStream, r.colorStreamSize), resolve(c.colour)) << c.name;
    EXPECT_EQ(Bytes(r.alphaStream, r.alphaStreamSize), resolve(c.alpha)) << c.name;
    EXPECT_EQ(r.transparent, c.transparent) << c.name;
  }
}

TEST(ConvertToRLE8, RowsNeverJoinAndTheRectangleIsTheVisibleBox) {
  Image image(7, 5);
  const uint32_t A = Argb(255, 80, 40, 16);
  for (int y = 1; y < 3; y++)
    for (int x = 2; x < 5; x++) image.SetPixel(x, y, A);
  RLE8Conversion r;
  ConvertToRLE8(image, r, false);
  EXPECT_EQ(r.width, 7);
  EXPECT_EQ(r.height, 5);
  EXPECT_EQ(r.dataOffsetX, 2);
  EXPECT_EQ(r.dataOffsetY, 1);
  EXPECT_EQ(r.dataWidth, 3);
  EXPECT_EQ(r.dataHeight, 2);
  EXPECT_EQ(r.paletteCount, 1);
  EXPECT_EQ(r.palette[0], ToRGB565(A));
  // Two runs of three, both with index 0. One run of six would be shorter but would cross from one
  // row into the next.
  EXPECT_EQ(Bytes(r.colorStream, r.colorStreamSize), std::vector<uint8_t>({3, 0, 3, 0}));

  // The same picture in RLE16 is one opaque group of six, and one translucent group that
  // skips all six.
  RLE16Conversion s;
  ConvertToRLE16(image, s, false);
  // The colour 80, 40, 16 becomes 10, 10, 2 in RGB565, which is 0x5142. The stream stores it low
  // byte first: 0x42, then 0x51.
  const uint8_t lo = ToRGB565(A) & 0xFF, hi = ToRGB565(A) >> 8;
  // A group starts with two 16-bit numbers, low byte first: how many pixels to skip, then how many
  // colours follow. Here nothing is skipped and six colours come next.
  std::vector<uint8_t> opaque = {0, 0, 6, 0};
  for (int i = 0; i < 6; i++) opaque.insert(opaque.end(), {lo, hi});
  EXPECT_EQ(Bytes(s.opaqueStream, s.opaqueStreamSize), opaque);
  EXPECT_EQ(Bytes(s.translucentStream, s.translucentStreamSize),
            std::vector<uint8_t>({6, 0, 0, 0}));
  EXPECT_EQ(s.dataOffsetX, 2);
  EXPECT_EQ(s.dataOffsetY, 1);
  EXPECT_EQ(s.dataWidth, 3);
  EXPECT_EQ(s.dataHeight, 2);
}

TEST(ConvertToRLE16, StreamsSkipTheOtherPixels) {
  const uint32_t A = Argb(255, 0xF8, 0, 0), T = Argb(100, 0, 0, 0xF8);
  // Pixels: A T clear A A T T clear
  const Image image = Row({A, T, 0, A, A, T, T, 0});
  RLE16Conversion s;
  ConvertToRLE16(image, s, false);
  EXPECT_EQ(s.dataWidth, 7);  // the last clear pixel lies outside the box
  // Read as groups: skip 0, take 1; skip 2, take 2; skip 2, take 0. The closing group without
  // colours brings the sum to 7, the full width of the box.
  EXPECT_EQ(Bytes(s.opaqueStream, s.opaqueStreamSize),
            std::vector<uint8_t>(
                {0, 0, 1, 0, 0x00, 0xF8, 2, 0, 2, 0, 0x00, 0xF8, 0x00, 0xF8, 2, 0, 0, 0}));
  // Skip 1, take 1; skip 3, take 2: again 7 in all, with no closing group because the last pixel
  // is taken. Each translucent pixel needs three bytes, its colour and then its alpha.
  EXPECT_EQ(Bytes(s.translucentStream, s.translucentStreamSize),
            std::vector<uint8_t>(
                {1, 0, 1, 0, 0x1F, 0x00, 100, 3, 0, 2, 0, 0x1F, 0x00, 100, 0x1F, 0x00, 100}));
}

// The round trip of the run-length kinds over fixed-seed pictures: runs, clear borders, clear
// holes, translucent pixels, colours exact at RGB565 precision so nothing is lost. RLE8 is
// checked by copying it into a cleared target (colour and alpha of every visible pixel) and by
// its alpha lookup; RLE16 by blitting it over a known background.
Image RandomPicture(imagetest::Rng& rng, const std::vector<uint32_t>& colours, int w, int h) {
  Image image(w, h);
  // Margins of 0 to 2 pixels on each side. In a small picture they can meet or overlap; then the
  // loops below set nothing and the caller gets a wholly clear picture.
  const int left = rng.Below(3), top = rng.Below(3), right = rng.Below(3), bottom = rng.Below(3);
  uint32_t last = 0;
  for (int y = top; y < h - bottom; y++) {
    for (int x = left; x < w - right; x++) {
      const uint32_t v = rng.Next();
      // Three draws in four repeat the previous pixel. The test on x gives each row a fresh first
      // pick, so last never carries over from the row above.
      if ((v & 3) != 0 && x > left) {
        image.SetPixel(x, y, last);  // runs
        continue;
      }
      const int kind = (v >> 2) % 6;
      // Of the six kinds one is clear, one translucent with alpha 1 to 254, and four are opaque.
      const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 1 + (v >> 8) % 254 : 255;
      // A clear pixel keeps its colour bits, so the encoders also meet colours that must not
      // count.
      last = (colours[(v >> 16) % colours.size()] & 0xFFFFFF) | alpha << 24;
      image.SetPixel(x, y, last);
    }
  }
  return image;
}

TEST(RunLengthRoundTrip, Rle8AndRle16GiveBackEveryPixel) {
  imagetest::Rng rng(2024);
  for (int round = 0; round < 60; round++) {
    std::vector<uint32_t> colours;
    // Rounds divisible by three use up to 255 colours, the others at most 12. Every fifth round
    // may be up to 300 pixels wide, so a row can need more than the 127 pixels one RLE8 group
    // covers.
    const int n = 1 + rng.Below(round % 3 == 0 ? 255 : 12);
    std::set<uint16_t> seen;
    while (static_cast<int>(colours.size()) < n) {
      const uint32_t c = imagetest::Exact(rng.Next());
      // Only colours that differ in RGB565 are counted; otherwise n would overstate the palette
      // entries needed.
      if (seen.insert(ToRGB565(c)).second) colours.push_back(c);
    }
    const int w = 1 + rng.Below(round % 5 == 0 ? 300 : 40), h = 1 + rng.Below(30);
    const Image image = RandomPicture(rng, colours, w, h);
    const bool dither = round & 1;

    RLE8Conversion r;
    ConvertToRLE8(image, r, dither);
    // Index 255 is taken by the mark for pixels that are not opaque, which leaves 0 to 254 for
    // colours.
    ASSERT_LE(r.paletteCount, 255);
    // Either stream may be absent: the colour stream when nothing is visible, the alpha stream
    // when nothing is translucent.
    if (r.colorStream) {
      CheckRle8Form(Bytes(r.colorStream, r.colorStreamSize), 1, r.dataWidth, r.dataHeight);
    }
    if (r.alphaStream) {
      CheckRle8Form(Bytes(r.alphaStream, r.alphaStreamSize), 2, r.dataWidth, r.dataHeight);
    }

    // Colours under alpha 0 are left out, since the palette need not hold them. Sets also give
    // std::includes the sorted ranges it requires.
    std::set<uint16_t> used;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (image.GetPixel(x, y) >> 24) used.insert(ToRGB565(image.GetPixel(x, y)));
    const std::set<uint16_t> palette(r.palette, r.palette + r.paletteCount);
    const bool exact = std::includes(palette.begin(), palette.end(), used.begin(), used.end());
    if (n <= 12) {
      ASSERT_TRUE(exact) << "round " << round;
    }
    // Entry i here is palette entry i widened to ARGB, so an index found in one list is valid in
    // the other.
    std::vector<uint32_t> argb;
    for (int i = 0; i < r.paletteCount; i++)
      argb.push_back(imagetest::FromRgb565(r.palette[i], 255));

    // The bitmap converts the picture itself. The checks against r.palette below therefore count
    // on the same picture and dither flag giving the same palette again.
    Bitmap_RLE8 rle8(image, dither);
    Bitmap_16bitAlpha copied(w, h);
    // After this, pixels that the copy skips must read as alpha 0 and colour 0.
    copied.Clear();
    rle8.Copy(&copied, 0, 0, 0xFFFF, Transformation::None);
    Bitmap_RLE16 rle16(image, dither);
    Bitmap_16bit blitted(w, h);
    // An uneven pattern instead of one flat colour, so that a blit landing one place off, or
    // touching a pixel it should skip, can show.
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        blitted.SetPixelColor(x, y, static_cast<uint16_t>(x * 2654435761u >> 7 ^ y * 40503u),
                              Transformation::None);
    // The expected blend needs the colour underneath, which the blit overwrites, so the pattern is
    // copied first.
    Bitmap_16bit background(w, h);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        background.SetPixelColor(x, y, blitted.GetPixelColor(x, y, Transformation::None),
                                 Transformation::None);
    rle16.Blit(&blitted, 0, 0, 0xFFFF, 255, Transformation::None, false);

    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        const uint32_t p = image.GetPixel(x, y);
        const uint32_t a = p >> 24;
        const uint16_t c = ToRGB565(p);
        ASSERT_EQ(copied.GetPixelAlpha(x, y, Transformation::None), a)
            << "round " << round << " at " << x << "," << y;
        // With every colour in the palette the colour comes back exactly; median cut by
        // pixel counts may merge rare colours of a many-coloured picture, and then the pixel
        // gets the palette colour nearest to it (or, dithered, some palette colour).
        uint16_t expected = c;
        if (a != 0 && !exact) {
          if (dither) {
            expected = copied.GetPixelColor(x, y, Transformation::None);
            ASSERT_NE(IndexOf(r, expected), -1);
          } else {
            expected = r.palette[FindNearestColor(imagetest::FromRgb565(c, 255), argb.data(),
                                                  r.paletteCount)];
          }
        }
        ASSERT_EQ(copied.GetPixelColor(x, y, Transformation::None), a ? expected : 0)
            << "round " << round << " at " << x << "," << y;
        ASSERT_EQ(rle8.GetPixelAlpha(x, y, Transformation::None), a);
        ASSERT_EQ(rle16.GetPixelAlpha(x, y, Transformation::None), a);
        const uint16_t under = background.GetPixelColor(x, y, Transformation::None);
        // RLE16 stores the colours themselves, not palette indexes, so c is expected even where
        // the RLE8 palette has merged it. Colours exact in RGB565 leave no error to dither.
        ASSERT_EQ(blitted.GetPixelColor(x, y, Transformation::None),
                  a == 0 ? under : BlendColor(c, under, a))
            << "round " << round << " at " << x << "," << y;
      }
    }
    // The size is that of the picture, clear borders included, not that of the data rectangle.
    EXPECT_EQ(rle8.GetWidth(Transformation::None), w);
    EXPECT_EQ(rle16.GetHeight(Transformation::None), h);
  }
}

TEST(RunLengthRoundTrip, PaletteOfAnExactPictureHoldsItsColours) {
  imagetest::Rng rng(31);
  std::vector<uint32_t> colours;
  std::set<uint16_t> expected;
  while (colours.size() < 24) {
    const uint32_t c = imagetest::Exact(rng.Next()) | 0xFF000000u;
    if (expected.insert(ToRGB565(c)).second) colours.push_back(c);
  }
  Image image(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) image.SetPixel(x, y, colours[rng.Below(24)]);
  RLE8Conversion r;
  ConvertToRLE8(image, r, true);
  // Compared as sets because the palette order is not fixed. The test needs each of the 24 colours
  // to turn up among the 1024 pixels, which the fixed seed settles.
  EXPECT_EQ(std::set<uint16_t>(r.palette, r.palette + r.paletteCount), expected);
}

TEST(RunLengthRoundTrip, RunsLongerThanSixteenBitsAreSplit) {
  // 300 x 300 opaque pixels are 90000 in one run: two groups of 65535 and 24465; the
  // translucent stream skips them the same way.
  const uint32_t A = Argb(255, 0x40, 0x80, 0xC0);
  const Image image = Flat(300, 300, A);
  RLE16Conversion s;
  ConvertToRLE16(image, s, false);
  // Each group has 4 header bytes and 2 bytes per pixel, 180008 in all. This is an ASSERT because
  // the iterators below reach beyond the second header.
  ASSERT_EQ(s.opaqueStreamSize, 4u + 2 * 65535 + 4 + 2 * 24465);
  const std::vector<uint8_t> opaque = Bytes(s.opaqueStream, s.opaqueStreamSize);
  EXPECT_EQ(std::vector<uint8_t>(opaque.begin(), opaque.begin() + 4),
            std::vector<uint8_t>({0, 0, 0xFF, 0xFF}));
  // 24465 is 0x5F91, so the second header ends in 0x91, 0x5F.
  const size_t second = 4 + 2 * 65535;
  EXPECT_EQ(std::vector<uint8_t>(opaque.begin() + second, opaque.begin() + second + 4),
            std::vector<uint8_t>({0, 0, 24465 & 0xFF, 24465 >> 8}));
  EXPECT_EQ(Bytes(s.translucentStream, s.translucentStreamSize),
            std::vector<uint8_t>({0xFF, 0xFF, 0, 0, 24465 & 0xFF, 24465 >> 8, 0, 0}));

  // The second group starts at pixel 65535, which is x 135 on row 218. Sampled rows below that,
  // and the last pixel, check that reading carries on across the split.
  Bitmap_RLE16 bitmap(image, false);
  Bitmap_16bit target(300, 300);
  target.Clear();
  bitmap.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
  for (int y = 0; y < 300; y += 7)
    for (int x = 0; x < 300; x += 3)
      ASSERT_EQ(target.GetPixelColor(x, y, Transformation::None), ToRGB565(A)) << x << "," << y;
  EXPECT_EQ(target.GetPixelColor(299, 299, Transformation::None), ToRGB565(A));
  EXPECT_EQ(bitmap.GetPixelAlpha(299, 299, Transformation::None), 255);
}

TEST(RunLengthRoundTrip, SidesBeyondSixteenBitsGiveAnEmptyResult) {
  // Wider than the 16-bit fields can describe: nothing is encoded rather than a damaged
  // picture whose fields disagree with its streams.
  Image wide(65536, 1);
  // With both ends visible the data rectangle would be 65536 wide, one more than 16 bits can hold.
  wide.SetPixel(65535, 0, Argb(255, 255, 255, 255));
  wide.SetPixel(0, 0, Argb(255, 255, 255, 255));
  RLE8Conversion r;
  ConvertToRLE8(wide, r, false);
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.colorStream, nullptr);
  RLE16Conversion s;
  ConvertToRLE16(wide, s, false);
  EXPECT_EQ(s.opaqueStream, nullptr);
  EXPECT_EQ(s.dataWidth, 0);
  Bitmap_RLE16 bitmap(wide, false);
  // The bitmap still reports the picture's own width; its pixels read as clear.
  EXPECT_EQ(bitmap.GetWidth(Transformation::None), 65536);
  EXPECT_EQ(bitmap.GetPixelAlpha(0, 0, Transformation::None), 0);

  // The widest picture that fits is encoded.
  Image widest(65535, 1);
  // Only the last pixel is visible, which gives the largest possible offset together with a
  // rectangle just 1 wide.
  widest.SetPixel(65534, 0, Argb(255, 255, 255, 255));
  ConvertToRLE8(widest, r, false);
  EXPECT_EQ(r.width, 65535);
  EXPECT_EQ(r.dataOffsetX, 65534);
  EXPECT_EQ(r.dataWidth, 1);
}

TEST(RunLengthRoundTrip, DitherChangesNeitherImageAndFollowsTheWholePicture) {
  imagetest::Rng rng(8);
  Image image(9, 7);
  // Columns 1 to 8 are forced opaque, while column 0 keeps the alpha drawn with its colour. Only
  // the opaque columns can be compared directly after the blit.
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 9; x++) image.SetPixel(x, y, rng.Next() | (x > 0 ? 0xFF000000u : 0));
  const Image before(image);

  std::vector<uint16_t> dithered(9 * 7);
  // The reference is a dithering of the full picture. To match it, the encoder has to spread the
  // errors over the picture as a whole, not within each stream separately.
  ASSERT_TRUE(DitherImageTo565(image, dithered.data()));
  RLE16Conversion s;
  ConvertToRLE16(image, s, true);
  Bitmap_RLE16 bitmap(image, true);
  Bitmap_16bit target(9, 7);
  target.Clear();
  bitmap.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
  // Column 0 is clear; the others are opaque and carry the whole picture's diffusion.
  for (int y = 0; y < 7; y++)
    for (int x = 1; x < 9; x++)
      EXPECT_EQ(target.GetPixelColor(x, y, Transformation::None), dithered[y * 9 + x]);
  for (int i = 0; i < 63; i++) EXPECT_EQ(image.GetPixels()[i], before.GetPixels()[i]);
}

TEST(RunLengthRoundTrip, OutOfMemoryLeavesAnEmptyConversion) {
  // Every pixel is translucent, so a complete result needs both streams. The picture is built
  // before any FailingAllocator exists.
  const Image image = Flat(20, 20, Argb(200, 10, 20, 30));
  for (int successes = 0; successes < 8; successes++) {
    FailingAllocator failing(successes);
    RLE8Conversion r;
    ConvertToRLE8(image, r, successes & 1);
    // A colour stream may only be present together with its alpha stream; alone it would lose the
    // alpha of this picture.
    EXPECT_TRUE(r.colorStream == nullptr || r.alphaStream != nullptr) << successes;
    RLE16Conversion s;
    ConvertToRLE16(image, s, successes & 1);
    EXPECT_TRUE(s.opaqueStream == nullptr || s.translucentStream != nullptr) << successes;
    Bitmap_RLE8 bitmap(image, true);
    Bitmap_16bit target(20, 20);
    // Nothing is compared here: drawing only has to get through, whatever state the constructors
    // ended in.
    bitmap.BlitStored(&target, 0, 0, 0xFFFF);
  }
}

}  // namespace
