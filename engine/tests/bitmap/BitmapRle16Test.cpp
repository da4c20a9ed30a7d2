/*
 * Checks Bitmap_RLE16 by drawing one picture twice, through the bitmap and pixel by pixel through
 * ReferenceDraw, and comparing the target's whole colour plane. A ref::Picture is the common
 * source: its opaque and translucent pixels go into two separate streams, which are packed into a
 * block and read into the bitmap. The random tests copy one set of background colours into the
 * target and let ReferenceDraw turn that same set into the expected result. Other tests use
 * streams that break off or overrun, and reads in which an allocation fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_RLE16.h"
#include "FailingAllocator.h"
#include "RunLengthReference.h"

namespace {

// Draws the stored rectangle upright at (x, y) plus the data offsets into dst, a plane of tw * th
// colours stored row by row. It takes no modulation colour, global alpha or transformation,
// because the bitmap is expected to ignore them.
void ReferenceDraw(const ref::Picture& p, int x, int y, int tw, int th,
                   std::vector<uint16_t>& dst) {
  for (int r = 0; r < p.dataHeight; r++) {
    for (int c = 0; c < p.dataWidth; c++) {
      const int tx = x + p.offsetX + c, ty = y + p.offsetY + r;
      const ref::Pixel& px = p.At(c, r);
      // Clipping has to come before dst is indexed: with x = -6 and offsetX = 1, column 4 gives tx
      // = -1, which would land in the row above, and column 5 is the first one drawn.
      if (tx < 0 || ty < 0 || tx >= tw || ty >= th || px.alpha == 0) continue;
      uint16_t& d = dst[ty * tw + tx];
      d = ref::Blend(px.color, d, px.alpha);
    }
  }
}

Bitmap_RLE16* Make(const ref::Picture& p) {
  Bitmap_RLE16* bitmap = new Bitmap_RLE16();
  ref::ReadBlock(*bitmap,
                 ref::Rle16Block(p, ref::Rle16Stream(p, false), ref::Rle16Stream(p, true)));
  return bitmap;
}

TEST(BitmapRle16, HandMadeStreamsDecodeAcrossRows) {
  // 3 x 3 stored at (1, 2) of a 5 x 6 picture. Opaque: skip 1, two pixels (row 0 col 1, 2);
  // then skip 4: past a whole row to row 2 column 1. Translucent: skip 0, one pixel of alpha
  // 100 at (0, 0).
  const std::vector<uint8_t> opaque = {1, 0, 2, 0, 0x11, 0x11, 0x22, 0x22, 4, 0, 1, 0, 0x33, 0x33};
  // Skips and counts are 16-bit values, low byte first. A colour is stored the same way, so 0x00,
  // 0xF8 is 0xF800, and in this stream each colour is followed by its alpha byte.
  const std::vector<uint8_t> translucent = {0, 0, 1, 0, 0x00, 0xF8, 100};
  ref::Picture p;
  p.width = 5;
  p.height = 6;
  p.offsetX = 1;
  p.offsetY = 2;
  p.dataWidth = 3;
  p.dataHeight = 3;
  Bitmap_RLE16 bitmap;
  ref::ReadBlock(bitmap, ref::Rle16Block(p, opaque, translucent));
  // The test encoder gives the same streams for the same pixels.
  p.pixels = {{100, 0xF800}, {255, 0x1111}, {255, 0x2222}, {0, 0}, {0, 0},
              {0, 0},        {0, 0},        {255, 0x3333}, {0, 0}};
  EXPECT_EQ(ref::Rle16Stream(p, false), opaque);
  EXPECT_EQ(ref::Rle16Stream(p, true), translucent);

  EXPECT_EQ(bitmap.GetPixelAlpha(1, 2, Transformation::None), 100);
  EXPECT_EQ(bitmap.GetPixelAlpha(2, 2, Transformation::None), 255);
  EXPECT_EQ(bitmap.GetPixelAlpha(2, 4, Transformation::None), 255);  // after the long skip
  EXPECT_EQ(bitmap.GetPixelAlpha(1, 4, Transformation::None), 0);
  EXPECT_EQ(bitmap.GetPixelAlpha(0, 0, Transformation::None), 0);
  EXPECT_EQ(bitmap.GetPixelAlpha(5, 0, Transformation::None), 0);
  EXPECT_EQ(bitmap.GetPixelAlpha(3, 2, Transformation::MirrorX), 100);  // logical (1, 2)
  // The pixel holds 0x1111, yet a colour lookup gives 0; only the alpha lookup tells something
  // about it.
  EXPECT_EQ(bitmap.GetPixelColor(2, 2, Transformation::None), 0);

  // Rectangle, modulation, global alpha, transformation and multiply are not used; Copy does
  // nothing.
  Bitmap_16bitAlpha target(6, 6);
  target.Fill(0x0841, 255);
  target.FillAlpha(9);
  bitmap.Blit(3, 3, 1, 1, &target, 0, 0, 0x1234, 128, Transformation::Rotate90, true);
  std::vector<uint16_t> expected(36, 0x0841);
  ReferenceDraw(p, 0, 0, 6, 6, expected);
  EXPECT_EQ(std::vector<uint16_t>(target.GetColorData(), target.GetColorData() + 36), expected);
  // Target pixel (2, 2) received the opaque 0x1111, so the 9 shows that a blit writes colour and
  // leaves the target's alpha map alone.
  EXPECT_EQ(target.GetPixelAlpha(2, 2, Transformation::None), 9);
  bitmap.Copy(&target, 0, 0, 0xFFFF, Transformation::None);
  EXPECT_EQ(std::vector<uint16_t>(target.GetColorData(), target.GetColorData() + 36), expected);
}

TEST(BitmapRle16, RandomPicturesAtEveryEdgeMatchTheReference) {
  ref::Rng rng(77);
  const int tw = 37, th = 23;
  // The last two miss the 37 x 23 target completely: the data is at most 18 pixels wide, so from x
  // = -50 it cannot reach column 0, and y = 40 is below the last row.
  const int placements[][2] = {{3, 2},   {-6, 4},  {5, -7},  {30, 3}, {2, 18},
                               {-8, -9}, {34, 20}, {-50, 0}, {0, 40}};
  for (int picture = 0; picture < 5; picture++) {
    const int dw = 2 + picture * 4, dh = 1 + picture * 3;
    const ref::Picture p =
        ref::RandomPicture(rng, dw + 3, dh + 2, picture % 2, picture % 3, dw, dh, 0);
    std::unique_ptr<Bitmap_RLE16> bitmap(Make(p));
    for (const auto& at : placements) {
      Bitmap_16bit target(tw, th);
      std::vector<uint16_t> colors = ref::RandomColors(rng, tw * th);
      std::copy(colors.begin(), colors.end(), target.GetColorData());
      bitmap->Blit(&target, at[0], at[1], 0xFFFF, 255, Transformation::None, false);
      ReferenceDraw(p, at[0], at[1], tw, th, colors);
      ASSERT_EQ(std::vector<uint16_t>(target.GetColorData(), target.GetColorData() + tw * th),
                colors)
          << "picture " << picture << " at " << at[0] << "," << at[1];
    }
    for (int y = 0; y < p.dataHeight; y++)
      for (int x = 0; x < p.dataWidth; x++)
        ASSERT_EQ(bitmap->GetPixelAlpha(x + p.offsetX, y + p.offsetY, Transformation::None),
                  p.At(x, y).alpha);
  }
}

TEST(BitmapRle16, RunsOfEveryLengthAtTheEndOfTargetAndStream) {
  // One row of n pixels: a translucent run of n - 1 with a clear pixel before it, or n - 1
  // opaque pixels then one translucent, so that a run ends with the stream. Drawn with its last
  // pixel on the target's last one and in the middle of a row, its runs end at every distance
  // from the end of the target's colour data; pixels past a run keep their colour.
  ref::Rng rng(31);
  for (int n = 2; n <= 21; n++) {
    for (int layout = 0; layout < 2; layout++) {
      ref::Picture p;
      p.width = p.dataWidth = n;
      p.height = p.dataHeight = 1;
      for (int x = 0; x < n; x++) {
        const bool translucent = layout == 0 ? x > 0 : x == n - 1;
        // Translucent alphas run from 13 at x = 1 to 241 at x = 20, so none is taken for clear (0)
        // or opaque (255) and each belongs in the translucent stream.
        const uint8_t alpha = layout == 0 && x == 0 ? 0
                              : translucent         ? static_cast<uint8_t>(1 + x * 12)
                                                    : 255;
        p.pixels.push_back({alpha, static_cast<uint16_t>(rng.Next())});
      }
      std::unique_ptr<Bitmap_RLE16> bitmap(Make(p));
      const int tw = 24, th = 3;
      // n is at most 21, so from column 1 the row ends at column 21 of 24 and nothing is clipped;
      // the other position ends exactly on the target's last pixel.
      for (const auto& at : {std::make_pair(tw - n, th - 1), std::make_pair(1, 1)}) {
        Bitmap_16bit target(tw, th);
        std::vector<uint16_t> colors = ref::RandomColors(rng, tw * th);
        std::copy(colors.begin(), colors.end(), target.GetColorData());
        bitmap->Blit(&target, at.first, at.second, 0xFFFF, 255, Transformation::None, false);
        ReferenceDraw(p, at.first, at.second, tw, th, colors);
        ASSERT_EQ(std::vector<uint16_t>(target.GetColorData(), target.GetColorData() + tw * th),
                  colors)
            << "length " << n << " layout " << layout << " at " << at.first;
      }
    }
  }
}

TEST(BitmapRle16, DamagedStreamsStopSafely) {
  // A group whose values run past the end of the stream is dropped whole, while a count that runs
  // past the picture is cut to what fits: with skip 1 and count 9 in a row of 3, values 1 and 2
  // are drawn. Groups before the damage stay drawn, as the leading 5 does in two cases.
  struct Case {
    const char* name;
    int dataWidth, dataHeight;
    std::vector<uint8_t> opaque;
    uint16_t firstRow[3];
  } cases[] = {
      {"header cut short", 3, 2, {0, 0, 1}, {0x1111, 0x1111, 0x1111}},
      {"values past the end", 3, 2, {0, 0, 1, 0, 5, 0, 0, 0, 3, 0, 7, 0}, {5, 0x1111, 0x1111}},
      {"skip past the picture",
       3,
       2,
       {0, 0, 1, 0, 5, 0, 0xFF, 0xFF, 1, 0, 6, 0},
       {5, 0x1111, 0x1111}},
      {"count past the picture",
       3,
       1,
       {1, 0, 9, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0},
       {0x1111, 1, 2}},
      {"no width", 0, 4, {0, 0, 1, 0, 5, 0}, {0x1111, 0x1111, 0x1111}},
      {"empty groups only", 3, 2, {0, 0, 0, 0, 0, 0, 0, 0}, {0x1111, 0x1111, 0x1111}},
  };
  for (const Case& c : cases) {
    ref::Picture p;
    p.width = 3;
    p.height = 2;
    p.dataWidth = c.dataWidth;
    p.dataHeight = c.dataHeight;
    Bitmap_RLE16 bitmap;
    // The same bytes serve as both streams. A translucent pixel takes three bytes instead of two,
    // so the second stream splits into different groups and breaks off elsewhere.
    ref::ReadBlock(bitmap, ref::Rle16Block(p, c.opaque, c.opaque));
    Bitmap_16bit target(3, 2);
    for (int at : {-2, 1}) {
      target.Fill(0x1111, 255);
      bitmap.Blit(&target, at, at, 0xFFFF, 255, Transformation::None, false);
    }
    for (int y = 0; y < 3; y++)
      for (int x = 0; x < 4; x++) bitmap.GetPixelAlpha(x, y, Transformation::None);
    target.Fill(0x1111, 255);
    bitmap.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
    for (int x = 0; x < 3; x++)
      EXPECT_EQ(target.GetPixelColor(x, 0, Transformation::None), c.firstRow[x])
          << c.name << " column " << x;
  }
}

TEST(BitmapRle16, WithoutMemoryForAnyPartItIsEmpty) {
  // Reading needs memory for the streams and for the pieces and planes they are drawn from:
  // whichever allocation fails, the bitmap draws nothing and reads clear everywhere.
  ref::Rng rng(5);
  const ref::Picture p = ref::RandomPicture(rng, 9, 6, 1, 0, 7, 5, 0);
  const std::vector<uint8_t> block =
      ref::Rle16Block(p, ref::Rle16Stream(p, false), ref::Rle16Stream(p, true));
  int needed = 0;
  {
    FailingAllocator counting(1 << 30);
    Bitmap_RLE16 bitmap;
    ref::ReadBlock(bitmap, block);
    needed = counting.GetAttempts();
  }
  ASSERT_GE(needed, 3);
  // The last pass lets every allocation succeed: if needed is 3, passes 0 to 2 must leave the
  // bitmap empty and pass 3 must draw the whole picture.
  for (int successes = 0; successes <= needed; successes++) {
    // The bitmap outlives the allocator's scope, since the target, the vectors and the drawing
    // below must not run with failing allocations.
    Bitmap_RLE16 bitmap;
    {
      FailingAllocator failing(successes);
      ref::ReadBlock(bitmap, block);
    }
    Bitmap_16bit target(9, 6);
    std::vector<uint16_t> colors = ref::RandomColors(rng, 9 * 6);
    std::copy(colors.begin(), colors.end(), target.GetColorData());
    bitmap.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
    int shown = 0;
    for (int y = 0; y < p.dataHeight; y++)
      for (int x = 0; x < p.dataWidth; x++)
        shown += bitmap.GetPixelAlpha(x + p.offsetX, y + p.offsetY, Transformation::None) > 0;
    if (successes < needed) {
      EXPECT_EQ(shown, 0) << successes << " allocations";
      EXPECT_EQ(std::vector<uint16_t>(target.GetColorData(), target.GetColorData() + 9 * 6), colors)
          << successes << " allocations";
    } else {
      ReferenceDraw(p, 0, 0, 9, 6, colors);
      EXPECT_EQ(std::vector<uint16_t>(target.GetColorData(), target.GetColorData() + 9 * 6),
                colors);
      // Proves that the picture has visible pixels, without which the zero counts of the failing
      // passes would mean nothing.
      EXPECT_GT(shown, 0);
    }
  }
}

}  // namespace
