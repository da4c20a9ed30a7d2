/*
 * Checks Bitmap_RLE8, a palette picture stored as a colour stream and an optional alpha stream,
 * against a plain per-pixel model of its rules. ReferenceDraw applies those rules to a
 * ref::Picture, while the encoder in ref turns the same picture into the block that the bitmap
 * reads; both start from the same random target and the planes must agree. In the colour stream,
 * index 255 stands for a pixel that is not opaque, whose alpha and colour then come from the alpha
 * stream. Hand-written streams pin down the byte layout, and damaged ones show how much is still
 * drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_RLE8.h"
#include "DynamicBuffer.h"
#include "RunLengthReference.h"

namespace {

enum Mode { kBlend, kMultiply, kCopy };

// The reference: every stored pixel of the table drawn by the rules, upright.
void ReferenceDraw(const ref::Picture& p, const std::vector<uint16_t>& palette, int x, int y,
                   uint16_t color, int alpha, Mode mode, int tw, int th, std::vector<uint16_t>& dst,
                   std::vector<uint8_t>* dstAlpha) {
  // This must come first: the multiply rule below lets opaque pixels pass whatever the global
  // alpha, so without the return an alpha of 0 would still darken them. A copy has no global alpha
  // and goes on.
  if (mode != kCopy && alpha == 0) return;
  for (int r = 0; r < p.dataHeight; r++) {
    for (int c = 0; c < p.dataWidth; c++) {
      const int tx = x + p.offsetX + c, ty = y + p.offsetY + r;
      if (tx < 0 || ty < 0 || tx >= tw || ty >= th) continue;
      const ref::Pixel& px = p.At(c, r);
      if (px.alpha == 0) continue;
      // Indices past the end of the palette read as black, as the damaged streams below also
      // expect: with one entry, index 7 draws 0.
      const uint16_t base = px.color < palette.size() ? palette[px.color] : 0;
      // 0xFFFF has to be tested for, because modulating by white is no identity: a channel of 31
      // would become 31 * 31 / 32 = 30.
      const uint16_t pal = color == 0xFFFF ? base : ref::Modulate(base, color);
      uint16_t& d = dst[ty * tw + tx];
      const bool opaque = px.alpha == 255;
      switch (mode) {
        case kBlend:
          // The global alpha scales a translucent pixel's own alpha and rounds down, so 200 under
          // 253 gives 197. The 255 cases are kept apart since 200 * 255 / 256 would give 199
          // instead of 200.
          d = opaque ? (alpha == 255 ? pal : ref::Blend(pal, d, alpha))
                     : ref::Blend(pal, d, alpha == 255 ? px.alpha : px.alpha * alpha / 256);
          break;
        case kMultiply:
          // Multiplying is all or nothing: alpha only decides whether the pixel is drawn. Under a
          // global alpha of 2, a pixel alpha of 128 reaches 256 and is drawn, while one of 127
          // gives 254 and is not.
          if (opaque || alpha == 255 || px.alpha * alpha >= 256) d = ref::Modulate(d, pal);
          break;
        case kCopy:
          d = pal;
          if (dstAlpha) (*dstAlpha)[ty * tw + tx] = px.alpha;
          break;
      }
    }
  }
}

std::vector<uint16_t> Palette(ref::Rng& rng, int n) {
  return ref::RandomColors(rng, n);
}

TEST(BitmapRle8, HandMadeStreamsDecode) {
  // 4 x 2 stored at (1, 0) of a 6 x 3 picture. Row 0: a run of 2 of index 0, then a literal
  // (1, 255); row 1: a literal (255, 2), then a run of 2 of 255. Alpha stream: row 0 a run of
  // 3 clear entries and a literal (128, 2); row 1 a literal ((0, 0), (0, 0)), a run of 2 of
  // (64, 1).
  const std::vector<uint8_t> colour = {0x02, 0, 0x82, 1, 255, 0x82, 255, 2, 0x02, 255};
  // A control byte with its high bit set starts a literal of as many entries as its low seven bits
  // say; otherwise one entry is repeated that often. An entry is one index in the colour stream
  // and an (alpha, index) pair here. The alpha stream covers opaque pixels too, with clear
  // entries, so that both streams stay in step.
  const std::vector<uint8_t> alpha = {0x03, 0, 0, 0x81, 128, 2, 0x82, 0, 0, 0, 0, 0x02, 64, 1};
  ref::Picture p;
  p.width = 6;
  p.height = 3;
  p.offsetX = 1;
  p.offsetY = 0;
  p.dataWidth = 4;
  p.dataHeight = 2;
  const std::vector<uint16_t> palette = {0xF800, 0x07E0, 0x001F};
  Bitmap_RLE8 bitmap;
  ref::ReadBlock(bitmap, ref::Rle8Block(p, palette, 1, colour, alpha));

  // The test encoder writes the same streams for the same pixels.
  p.pixels = {{255, 0}, {255, 0}, {255, 1}, {128, 2}, {0, 0}, {255, 2}, {64, 1}, {64, 1}};
  // (It prefers literals for runs shorter than 3.)
  EXPECT_EQ(ref::Rle8ColorStream(p),
            std::vector<uint8_t>({0x84, 0, 0, 1, 255, 0x84, 255, 2, 255, 255}));

  const uint8_t expectedAlpha[3][6] = {
      {0, 255, 255, 255, 128, 0}, {0, 0, 255, 64, 64, 0}, {0, 0, 0, 0, 0, 0}};
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 6; x++)
      EXPECT_EQ(bitmap.GetPixelAlpha(x, y, Transformation::None), expectedAlpha[y][x])
          << x << "," << y;
  EXPECT_EQ(bitmap.GetPixelColor(1, 0, Transformation::None), 0);
  // Rotated lookups map the point first: (1, 1) under Rotate90 is logical (1, 1), stored
  // (0, 1), a clear pixel.
  EXPECT_EQ(bitmap.GetPixelAlpha(1, 1, Transformation::Rotate90), 0);
  // Both rotated points fit logical x = y and logical y = height - 1 - x, here 3 - 1 - 2 = 0.
  EXPECT_EQ(bitmap.GetPixelAlpha(2, 2, Transformation::Rotate90), 255);  // logical (2, 0)
  EXPECT_EQ(bitmap.GetPixelAlpha(0, 5, Transformation::Rotate90), 0);    // outside 3 x 6

  Bitmap_16bit target(6, 3);
  target.Fill(0x1111, 255);
  bitmap.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::Rotate90, false);  // drawn upright
  const uint16_t d = 0x1111;
  const uint16_t expected[2][6] = {
      {d, 0xF800, 0xF800, 0x07E0, ref::Blend(0x001F, d, 128), d},
      {d, d, 0x001F, ref::Blend(0x07E0, d, 64), ref::Blend(0x07E0, d, 64), d}};
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 6; x++)
      EXPECT_EQ(target.GetPixelColor(x, y, Transformation::None), expected[y][x]) << x << "," << y;
  EXPECT_EQ(target.GetPixelColor(0, 2, Transformation::None), d);
}

TEST(BitmapRle8, WithoutAlphaStreamNonOpaquePixelsAreClear) {
  ref::Picture p;
  p.width = 3;
  p.height = 1;
  p.dataWidth = 3;
  p.dataHeight = 1;
  Bitmap_RLE8 bitmap;
  // The block is marked as having translucent pixels but brings no alpha stream, so nothing can
  // give index 255 an alpha or a colour and it reads as clear.
  ref::ReadBlock(bitmap, ref::Rle8Block(p, {0x1234}, 1, {0x83, 0, 255, 0}, {}));
  EXPECT_EQ(bitmap.GetPixelAlpha(0, 0, Transformation::None), 255);
  EXPECT_EQ(bitmap.GetPixelAlpha(1, 0, Transformation::None), 0);
  EXPECT_EQ(bitmap.GetPixelAlpha(2, 0, Transformation::None), 255);
}

struct Placement {
  int x, y;
};

// Wholly inside, and past each edge of a 40 x 30 target (including its last column and row).
const Placement kPlacements[] = {{5, 4},   {-7, 3},  {4, -6},  {30, 5}, {6, 22},
                                 {-9, -8}, {31, 23}, {-40, 0}, {41, 2}, {0, 31}};

TEST(BitmapRle8, BlitMultiplyAndCopyMatchTheReference) {
  ref::Rng rng(31337);
  const int tw = 40, th = 30;
  for (int picture = 0; picture < 6; picture++) {
    const int dw = 3 + picture * 3, dh = 2 + picture * 2;
    ref::Picture p = ref::RandomPicture(rng, dw + 4, dh + 3, picture % 3, picture % 2, dw, dh, 9);
    if (picture == 5) {  // an opaque picture, marked as having no translucent pixels
      for (ref::Pixel& px : p.pixels) px.alpha = 255;
    }
    const std::vector<uint16_t> palette = Palette(rng, 9);
    const bool translucent = ref::HasTranslucent(p);
    Bitmap_RLE8 bitmap;
    ref::ReadBlock(bitmap,
                   ref::Rle8Block(p, palette, translucent, ref::Rle8ColorStream(p),
                                  translucent ? ref::Rle8AlphaStream(p) : std::vector<uint8_t>()));
    for (const Placement& at : kPlacements) {
      for (uint16_t color : {0xFFFF, 0x8410}) {
        // 254 and 253 still write opaque pixels in full but lower translucent ones, 2 and 1 are
        // too weak to change any pixel in a blend, and 0 stops a blit entirely.
        for (int alpha : {255, 254, 253, 200, 2, 1, 0}) {
          for (Mode mode : {kBlend, kMultiply, kCopy}) {
            if (mode == kCopy && alpha != 255) continue;
            Bitmap_16bitAlpha target(tw, th);
            std::vector<uint16_t> colors = ref::RandomColors(rng, tw * th);
            std::vector<uint8_t> alphas = ref::RandomAlphas(rng, tw * th);
            for (int i = 0; i < tw * th; i++) {
              target.SetPixelColor(i % tw, i / tw, colors[i], Transformation::None);
              target.SetPixelAlpha(i % tw, i / tw, alphas[i], Transformation::None);
            }
            std::vector<uint8_t> alphasAfter = alphas;
            ReferenceDraw(p, palette, at.x, at.y, color, alpha, mode, tw, th, colors,
                          mode == kCopy ? &alphasAfter : nullptr);
            if (mode == kCopy) {
              // Both calls pass a transformation that the reference knows nothing about, which
              // checks that drawing stays upright.
              bitmap.Copy(&target, at.x, at.y, color, Transformation::MirrorY);
            } else {
              bitmap.Blit(&target, at.x, at.y, color, static_cast<uint8_t>(alpha),
                          Transformation::Rotate180, mode == kMultiply);
            }
            ASSERT_EQ(std::vector<uint16_t>(target.GetColorData(), target.GetColorData() + tw * th),
                      colors)
                << "picture " << picture << " at " << at.x << "," << at.y << " color " << color
                << " alpha " << alpha << " mode " << mode;
            ASSERT_EQ(std::vector<uint8_t>(target.GetAlphaData(), target.GetAlphaData() + tw * th),
                      alphasAfter)
                << "blits never touch the target's alpha map";
          }
        }
      }
    }
  }
}

TEST(BitmapRle8, EdgeValuesOfTheRules) {
  ref::Picture p;
  p.width = 2;
  p.height = 1;
  p.dataWidth = 2;
  p.dataHeight = 1;
  // One opaque pixel of colour 0xFFFF and one translucent of alpha 200.
  Bitmap_RLE8 bitmap;
  // The colour literal is index 0, then 255; the alpha literal is a clear entry for the first
  // pixel and (200, 1) for the second, which makes it translucent black.
  ref::ReadBlock(bitmap,
                 ref::Rle8Block(p, {0xFFFF, 0x0000}, 1, {0x82, 0, 255}, {0x82, 0, 0, 200, 1}));
  Bitmap_16bit target(2, 1);
  const uint16_t grey = ref::Rgb(10, 20, 10);
  struct Case {
    int alpha;
    uint16_t first, second;
  } cases[] = {
      {2, grey, grey},                                           // global alpha 2 changes nothing
      {253, 0xFFFF, ref::Blend(0x0000, grey, 200 * 253 / 256)},  // 197 blends
      {255, 0xFFFF, ref::Blend(0x0000, grey, 200)},
  };
  // Under alpha 2 the second pixel's share falls to 200 * 2 / 256 = 1, too little to change the
  // target; under 253 the first pixel is written in full.
  for (const Case& c : cases) {
    target.Fill(grey, 255);
    bitmap.Blit(&target, 0, 0, 0xFFFF, static_cast<uint8_t>(c.alpha), Transformation::None, false);
    EXPECT_EQ(target.GetPixelColor(0, 0, Transformation::None), c.first) << c.alpha;
    EXPECT_EQ(target.GetPixelColor(1, 0, Transformation::None), c.second) << c.alpha;
  }
  // Multiplying white by 0x8410 gives red 15, green 31, blue 15.
  Bitmap_RLE8 mid;
  ref::ReadBlock(mid, ref::Rle8Block(p, {0x8410}, 0, {0x02, 0}, {}));
  target.Fill(0xFFFF, 255);
  mid.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, true);
  EXPECT_EQ(target.GetPixelColor(1, 0, Transformation::None), ref::Rgb(15, 31, 15));
}

TEST(BitmapRle8, CopyLeavesClearPixelsInsideALiteral) {
  ref::Picture p;
  p.width = 3;
  p.height = 1;
  p.dataWidth = 3;
  p.dataHeight = 1;
  Bitmap_RLE8 bitmap;
  // The colour stream is one run of 3 non-opaque pixels, and the alpha literal is (90, 0), (0, 0),
  // (200, 1). The clear middle pixel must be stepped over inside the literal, as writing it would
  // put palette colour 0 and alpha 0 into the target.
  ref::ReadBlock(bitmap,
                 ref::Rle8Block(p, {0x00F0, 0x0F00}, 1, {0x03, 255}, {0x83, 90, 0, 0, 0, 200, 1}));
  Bitmap_16bitAlpha target(3, 1);
  target.Fill(0x5555, 255);
  target.FillAlpha(7);
  bitmap.Copy(&target, 0, 0, 0xFFFF, Transformation::None);
  EXPECT_EQ(target.GetPixelColor(0, 0, Transformation::None), 0x00F0);
  EXPECT_EQ(target.GetPixelAlpha(0, 0, Transformation::None), 90);
  EXPECT_EQ(target.GetPixelColor(1, 0, Transformation::None), 0x5555);
  EXPECT_EQ(target.GetPixelAlpha(1, 0, Transformation::None), 7);
  EXPECT_EQ(target.GetPixelColor(2, 0, Transformation::None), 0x0F00);
  EXPECT_EQ(target.GetPixelAlpha(2, 0, Transformation::None), 200);
}

TEST(BitmapRle8, RectangleFormsDrawTheChosenStoredColumnsAndRows) {
  ref::Rng rng(4);
  ref::Picture p = ref::RandomPicture(rng, 8, 6, 0, 0, 8, 6, 4);
  for (ref::Pixel& px : p.pixels) px.alpha = 255;
  const std::vector<uint16_t> palette = Palette(rng, 4);
  Bitmap_RLE8 bitmap;
  ref::ReadBlock(bitmap, ref::Rle8Block(p, palette, 0, ref::Rle8ColorStream(p), {}));
  Bitmap_16bit target(20, 20);
  target.Fill(0, 255);
  // The rectangle's third and fourth numbers are its last column and row, both drawn: columns 2 to
  // 4 and rows 1 to 3 make 3 x 3 pixels at 10 to 12. As a width and a height they would give 4 x
  // 3.
  bitmap.Blit(2, 1, 4, 3, &target, 10, 10, 0xFFFF, 255, Transformation::None, false);
  for (int y = 0; y < 20; y++) {
    for (int x = 0; x < 20; x++) {
      const bool inside = x >= 10 && x <= 12 && y >= 10 && y <= 12;
      const uint16_t expected = inside ? palette[p.At(x - 8, y - 9).color] : 0;
      ASSERT_EQ(target.GetPixelColor(x, y, Transformation::None), expected) << x << "," << y;
    }
  }
  // The stored-pixel convenience draws everything at (x, y) + the data offsets.
  target.Fill(0, 255);
  bitmap.BlitStored(&target, 1, 2, 0xFFFF);
  EXPECT_EQ(target.GetPixelColor(1, 2, Transformation::None), palette[p.At(0, 0).color]);
  EXPECT_EQ(target.GetPixelColor(8, 7, Transformation::None), palette[p.At(7, 5).color]);
}

// Damaged streams: drawing and reading stop at the damage, never outside a buffer (the
// sanitizers watch), and what comes before is drawn.
TEST(BitmapRle8, DamagedStreamsStopSafely) {
  // A group must lie within one row and have all its entries, otherwise none of it is drawn. After
  // a run of 2, a run of 5 does not fit the 4 columns and leaves columns 2 and 3 alone;
  // Bitmap_RLE16 instead cuts an overlong count to what fits.
  struct Case {
    const char* name;
    std::vector<uint8_t> colour;
    std::vector<uint8_t> alpha;
    uint16_t firstRow[4];  // expected target row 0 afterwards (0x1111 untouched)
  } cases[] = {
      {"control byte at the very end", {0x84, 0, 0, 0, 0, 0x84}, {}, {1, 1, 1, 1}},
      {"literal past the end", {0x84, 0, 0}, {}, {0x1111, 0x1111, 0x1111, 0x1111}},
      {"run without its entry", {0x04}, {}, {0x1111, 0x1111, 0x1111, 0x1111}},
      {"run past the row", {0x02, 0, 0x05, 0}, {}, {1, 1, 0x1111, 0x1111}},
      {"literal past the row", {0x83, 0, 0, 0, 0x82, 0, 0}, {}, {1, 1, 1, 0x1111}},
      {"index past the palette", {0x84, 0, 7, 200, 254}, {}, {1, 0, 0, 0}},
      {"255 in a picture marked opaque", {0x84, 255, 0, 0, 0}, {}, {0, 1, 1, 1}},
      // Marked opaque, so 255 reads the palette's zero slot; the alpha stream then stops.
      {"alpha literal cut in an entry", {0x04, 255}, {0x82, 128, 0, 128}, {0, 0, 0, 0}},
      {"empty groups only", {0x00, 0, 0x80, 0x80}, {}, {0x1111, 0x1111, 0x1111, 0x1111}},
  };
  for (const Case& c : cases) {
    ref::Picture p;
    p.width = 4;
    p.height = 3;
    p.dataWidth = 4;
    p.dataHeight = 3;
    Bitmap_RLE8 bitmap;
    // The palette has a single entry of colour 1, so in firstRow a 1 marks index 0, a 0 marks any
    // other index, and 0x1111 a pixel that was not drawn.
    ref::ReadBlock(bitmap, ref::Rle8Block(p, {1}, 0, c.colour, c.alpha));
    Bitmap_16bitAlpha target(4, 3);
    target.Fill(0x1111, 255);
    for (const Placement& at : {Placement{0, 0}, Placement{-2, -1}, Placement{1, 1}}) {
      bitmap.Blit(&target, at.x, at.y, 0x7777, 200, Transformation::None, false);
      bitmap.Blit(&target, at.x, at.y, 0xFFFF, 255, Transformation::None, true);
      bitmap.Copy(&target, at.x, at.y, 0xFFFF, Transformation::None);
    }
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 5; x++) bitmap.GetPixelAlpha(x, y, Transformation::None);
    // One clean opaque draw shows what the stream holds before its damage.
    target.Fill(0x1111, 255);
    bitmap.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
    for (int x = 0; x < 4; x++)
      EXPECT_EQ(target.GetPixelColor(x, 0, Transformation::None), c.firstRow[x])
          << c.name << " column " << x;
  }
}

TEST(BitmapRle8, EmptyAndFailedBitmapsDrawNothing) {
  Bitmap_RLE8 empty;
  Bitmap_16bit target(4, 4);
  target.Fill(0x2222, 255);
  empty.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
  empty.Copy(&target, 0, 0, 0x1234, Transformation::None);
  EXPECT_EQ(target.GetPixelColor(0, 0, Transformation::None), 0x2222);
  EXPECT_EQ(empty.GetPixelAlpha(0, 0, Transformation::None), 0);
  EXPECT_EQ(empty.GetType(), StringId("Bitmap_RLE8"));
  // A run-length target receives nothing.
  ref::Picture p;
  p.width = 2;
  p.height = 1;
  p.dataWidth = 2;
  p.dataHeight = 1;
  Bitmap_RLE8 a, b;
  ref::ReadBlock(a, ref::Rle8Block(p, {1}, 0, {0x02, 0}, {}));
  ref::ReadBlock(b, ref::Rle8Block(p, {1}, 0, {0x02, 0}, {}));
  // b keeps its own pixel: a draw onto a run-length bitmap, like the one onto a null target below,
  // has to return without effect.
  a.Blit(&b, 0, 0, 0xFFFF, 255, Transformation::None, false);
  a.Blit(nullptr, 0, 0, 0xFFFF, 255, Transformation::None, false);
  EXPECT_EQ(b.GetPixelAlpha(0, 0, Transformation::None), 255);
}

}  // namespace
