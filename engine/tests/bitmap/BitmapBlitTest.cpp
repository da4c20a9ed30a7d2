/*
 * Checks bitmap drawing, copying, filling and pixel access. The main test makes random sources,
 * loads each into a real bitmap through its data block, draws it into a random target and compares
 * the result with ReferenceDraw, a slow per-pixel model that starts from the same target contents.
 * A hash over all results also pins them to recorded values, so the order in which random data is
 * drawn matters. The other tests check clipping, rotated sizes, fills, alpha rules and stored
 * rectangles that reach outside their picture with small hand-worked cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_16bitAlphaCrop.h"
#include "Bitmap_Alpha.h"
#include "RunLengthReference.h"

namespace {

// A plain source as the reference sees it: logical size, stored rectangle and arrays.
struct Source {
  // The stored rectangle of dw x dh pixels starts at (ox, oy) of the w x h logical area, and both
  // arrays are indexed within it: logical (lx, ly) is element (ly - oy) * dw + (lx - ox). An array
  // that is present holds dw * dh entries.
  int w, h, ox, oy, dw, dh;
  std::vector<uint16_t> color;  // empty when absent
  std::vector<uint8_t> alpha;   // empty when absent
};

// Writes the source as a data block and lets the bitmap class read it back, so the tests run on
// loaded bitmaps. The order is fixed: for a crop its logical size and offset, then the stored
// size, the colours and the alphas. The caller owns the result.
std::unique_ptr<Bitmap> MakeBitmap(const Source& s) {
  std::vector<uint8_t> block;
  const bool c = !s.color.empty(), a = !s.alpha.empty();
  Bitmap* bitmap;
  // Any stored rectangle other than the whole logical area needs the cropped class, since the
  // others carry a single size.
  if (s.ox || s.oy || s.dw != s.w || s.dh != s.h) {
    bitmap = new Bitmap_16bitAlphaCrop();
    for (int v : {s.w, s.h, s.ox, s.oy}) ref::PutU32(block, v);
  } else if (c && a) {
    bitmap = new Bitmap_16bitAlpha();
  } else if (c) {
    bitmap = new Bitmap_16bit();
  } else {
    bitmap = new Bitmap_Alpha();
  }
  ref::PutU32(block, s.dw);
  ref::PutU32(block, s.dh);
  for (uint16_t v : s.color) ref::PutU16(block, v);
  block.insert(block.end(), s.alpha.begin(), s.alpha.end());
  StaticBuffer buffer(block.data(), static_cast<int32_t>(block.size()));
  Asset asset(&buffer);
  asset.Open();
  bitmap->ReadData(asset);
  return std::unique_ptr<Bitmap>(bitmap);
}

// The logical point of shown point (x, y).
void Logical(int t, int w, int h, int x, int y, int* lx, int* ly) {
  // Cases 1 and 3 swap the axes, so there x runs to h - 1 and y to w - 1. In a 4 x 3 picture,
  // shown point (2, 3) under case 1 gives lx = 3 and ly = 3 - 1 - 2 = 0, the top right pixel.
  switch (t) {
    case 1:
      *lx = y;
      *ly = h - 1 - x;
      break;
    case 2:
      *lx = w - 1 - x;
      *ly = h - 1 - y;
      break;
    case 3:
      *lx = w - 1 - y;
      *ly = x;
      break;
    case 4:
      *lx = w - 1 - x;
      *ly = y;
      break;
    case 5:
      *lx = x;
      *ly = h - 1 - y;
      break;
    default:
      *lx = x;
      *ly = y;
      break;
  }
}

// The whole-bitmap blit or copy by the rules, target pixel by target pixel.
void ReferenceDraw(const Source& s, int t, int x, int y, uint16_t m, int g, bool copy, int tw,
                   int th, std::vector<uint16_t>* dc, std::vector<uint8_t>* da) {
  // A copy ignores the global alpha; a blit with alpha 0 changes neither the colours nor the alpha
  // map.
  if (!copy && g == 0) return;
  const bool rotated = t == 1 || t == 3;
  const int sw = rotated ? s.h : s.w, sh = rotated ? s.w : s.h;
  // A transformation outside 0 to 5 keeps the unrotated size but reads no source array. What needs
  // no array is still written: copying a plain colour source leaves the colours alone yet sets the
  // alpha map to 255, and blitting it still raises the alphas to g.
  const bool inRange = t >= 0 && t <= 5;
  for (int ty = 0; ty < th; ty++) {
    for (int tx = 0; tx < tw; tx++) {
      const int sx = tx - x, sy = ty - y;
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
      int lx, ly;
      Logical(inRange ? t : 0, s.w, s.h, sx, sy, &lx, &ly);
      // Pixels inside the logical area but outside the stored rectangle leave the target as it is,
      // for a copy too; they are not written as clear.
      const int cx = lx - s.ox, cy = ly - s.oy;
      if (cx < 0 || cy < 0 || cx >= s.dw || cy >= s.dh) continue;
      // The source index counts in rows of the stored width, the target index in rows of the
      // target width.
      const int i = cy * s.dw + cx, d = ty * tw + tx;
      const bool hasC = !s.color.empty(), hasA = !s.alpha.empty();
      const uint16_t sc = hasC ? s.color[i] : 0;
      const int p = hasA ? s.alpha[i] : 255;
      if (dc) {
        uint16_t& out = (*dc)[d];
        // A copy replaces the target without blending. A source without colours supplies m itself,
        // and 0xFFFF skips modulation so that stored colours arrive bit for bit.
        if (copy) {
          if (!hasC)
            out = m;
          else if (inRange)
            out = m == 0xFFFF ? sc : ref::Modulate(sc, m);
        } else if (!hasC && !hasA) {
          out = ref::Blend(m, out, g);
        } else if (inRange) {
          const uint16_t src = !hasC ? m : (m == 0xFFFF ? sc : ref::Modulate(sc, m));
          // Global alpha 255 is taken apart because the division is by 256: 255 * 255 / 256 would
          // give 254 and make opaque pixels slightly see-through. With p = 200 and g = 128 the
          // result is 100.
          const int a = !hasA ? g : (g == 255 ? p : p * g / 256);
          out = ref::Blend(src, out, a);
        }
      }
      if (da) {
        uint8_t& out = (*da)[d];
        // Copying sets the target alpha, with 255 standing in for a missing alpha array.
        if (copy) {
          if (!hasA)
            out = 255;
          else if (inRange)
            out = static_cast<uint8_t>(p);
        } else if (!hasA) {
          // A blit can only raise the target alpha, never lower it: 50 under a source alpha of 100
          // becomes 100, while 150 stays.
          out = static_cast<uint8_t>(std::max<int>(out, g));
        } else if (inRange) {
          out = static_cast<uint8_t>(std::max<int>(out, g == 255 ? p : p * g / 256));
        }
      }
    }
  }
}

// The 11 x 7 source, or 7 x 11 when rotated, fits wholly at (6, 5). At (27, 3) even the 7 columns
// of the rotated one run to 33, past the last column 31, so each clipped position stays clipped
// under every transformation.
const int kTargetWidth = 32, kTargetHeight = 24;

struct Position {
  int x, y;
};

// Inside, and clipped at each edge and corner of the target.
const Position kPositions[] = {{6, 5}, {-4, 7}, {9, -5}, {27, 3}, {4, 20}, {-5, -4}, {28, 21}};

struct Kind {
  const char* name;
  bool color, alpha, cropped;
};

// The order counts: the index picks the random seed and the recorded hash in the main test.
const Kind kKinds[] = {{"16bit", true, false, false},
                       {"16bitAlpha", true, true, false},
                       {"Alpha", false, true, false},
                       {"16bitAlphaCrop", true, true, true}};

// Colours are drawn from the generator before alphas, and swapping them would change the recorded
// hashes. The crop keeps columns 2 to 7 and rows 1 to 5, leaving 2 columns free on the left but 3
// on the right, so a wrongly mirrored offset shows.
Source MakeSource(ref::Rng& rng, const Kind& kind) {
  Source s = {11, 7, 0, 0, 11, 7, {}, {}};
  if (kind.cropped) {
    s.ox = 2;
    s.oy = 1;
    s.dw = 6;
    s.dh = 5;
  }
  if (kind.color) s.color = ref::RandomColors(rng, s.dw * s.dh);
  if (kind.alpha) s.alpha = ref::RandomAlphas(rng, s.dw * s.dh);
  return s;
}

// Every plain kind under every transformation, modulation on and off, global alpha opaque and
// not, into targets with and without alpha map, at every edge: the target must equal the
// reference, and the whole run hashes (FNV-1a) to its recorded value.
TEST(BitmapBlit, EveryKindTransformationAndEdgeMatchesTheReference) {
  struct Golden {
    const char* kind;
    uint32_t hash;
  };
  const Golden golden[] = {{"16bit", 0x6f30f75fu},
                           {"16bitAlpha", 0x109a5414u},
                           {"Alpha", 0xdf3e1a0au},
                           {"16bitAlphaCrop", 0xb81fda45u}};
  for (int k = 0; k < 4; k++) {
    const Kind& kind = kKinds[k];
    // A seed and a hash of its own per kind keep one kind's result independent of the others.
    ref::Rng rng(1000 + k);
    // The usual 32-bit FNV offset basis; each call to Fnv1a below continues from the previous
    // hash.
    uint32_t hash = 2166136261u;
    for (int t = 0; t < 7; t++) {  // 6 is outside the range
      // 0xFFFF means no modulation. 0xFFDF differs from it in one bit, so it must still go through
      // modulation.
      for (uint16_t color : {0xFFFF, 0xFFDF, 0x8410}) {
        // 255 takes the exact path and 254 the scaled one, where an opaque pixel drops to 255 *
        // 254 / 256 = 253.
        for (int alpha : {255, 254, 253, 128, 0}) {
          for (bool withAlphaMap : {false, true}) {
            for (bool copy : {false, true}) {
              // Copy takes no alpha, so one pass is enough. That leaves 7 * 3 * 6 * 2 * 7 = 1764
              // draws for each kind.
              if (copy && alpha != 255) continue;
              for (const Position& at : kPositions) {
                const Source s = MakeSource(rng, kind);
                std::unique_ptr<Bitmap> source = MakeBitmap(s);
                std::vector<uint16_t> dc = ref::RandomColors(rng, kTargetWidth * kTargetHeight);
                // Drawn even when the target has no alpha map, so the generator advances equally
                // in both cases. Any added, dropped or reordered draw changes the hashes.
                std::vector<uint8_t> da = ref::RandomAlphas(rng, kTargetWidth * kTargetHeight);
                std::unique_ptr<Bitmap> target;
                if (withAlphaMap) {
                  target.reset(new Bitmap_16bitAlpha(kTargetWidth, kTargetHeight));
                  std::copy(da.begin(), da.end(), target->GetAlphaData());
                } else {
                  target.reset(new Bitmap_16bit(kTargetWidth, kTargetHeight));
                }
                // The target must take its copy of dc before ReferenceDraw changes dc in place,
                // because both sides have to start from the same pixels.
                std::copy(dc.begin(), dc.end(), target->GetColorData());
                const Transformation tr = static_cast<Transformation>(t);
                if (copy) {
                  source->Copy(target.get(), at.x, at.y, color, tr);
                } else {
                  source->Blit(target.get(), at.x, at.y, color, static_cast<uint8_t>(alpha), tr,
                               false);
                }
                ReferenceDraw(s, t, at.x, at.y, color, alpha, copy, kTargetWidth, kTargetHeight,
                              &dc, withAlphaMap ? &da : nullptr);
                const std::vector<uint16_t> gotColor(
                    target->GetColorData(), target->GetColorData() + kTargetWidth * kTargetHeight);
                // Stops at the first mismatch, since the case named in the message is enough to
                // repeat it.
                ASSERT_EQ(gotColor, dc)
                    << kind.name << " t " << t << " color " << color << " alpha " << alpha
                    << " copy " << copy << " at " << at.x << "," << at.y;
                // Hashes the raw memory, two bytes per colour, so the recorded values go with one
                // byte order.
                hash = ref::Fnv1a(gotColor.data(), gotColor.size() * 2, hash);
                if (withAlphaMap) {
                  const std::vector<uint8_t> gotAlpha(
                      target->GetAlphaData(),
                      target->GetAlphaData() + kTargetWidth * kTargetHeight);
                  ASSERT_EQ(gotAlpha, da) << kind.name << " t " << t << " alpha map";
                  hash = ref::Fnv1a(gotAlpha.data(), gotAlpha.size(), hash);
                }
              }
            }
          }
        }
      }
    }
    // Catches a change that alters the bitmaps and the reference alike, which the comparison above
    // cannot see.
    EXPECT_EQ(hash, golden[k].hash) << golden[k].kind;
  }
}

TEST(BitmapBlit, ClippingAtTheTopLeftShiftsTheSource) {
  // A 10 x 10 source at (-3, -2) draws source columns 3-9 and rows 2-9 at target (0, 0).
  Bitmap_16bit source(10, 10);
  // The + 1 keeps every source pixel above 0, so a 0 read from the cleared target means that
  // nothing was drawn there.
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++)
      source.SetPixelColor(x, y, static_cast<uint16_t>(y * 16 + x + 1), Transformation::None);
  Bitmap_16bit target(320, 200);
  target.Clear();
  source.Blit(&target, -3, -2, 0xFFFF, 255, Transformation::None, false);
  EXPECT_EQ(target.GetPixelColor(0, 0, Transformation::None), 2 * 16 + 3 + 1);
  EXPECT_EQ(target.GetPixelColor(6, 7, Transformation::None), 9 * 16 + 9 + 1);
  // Column 7 would need source column 10 and row 8 source row 10, and neither exists.
  EXPECT_EQ(target.GetPixelColor(7, 0, Transformation::None), 0);
  EXPECT_EQ(target.GetPixelColor(0, 8, Transformation::None), 0);
}

TEST(BitmapBlit, RotatedSizesAndAlphaOfAPlainPicture) {
  Bitmap_16bit bitmap(32, 16);
  bitmap.Fill(0xFFFF, 255);
  EXPECT_EQ(bitmap.GetWidth(Transformation::Rotate90), 16);
  EXPECT_EQ(bitmap.GetHeight(Transformation::Rotate90), 32);
  // A value outside the known transformations gives the unrotated width.
  EXPECT_EQ(bitmap.GetWidth(static_cast<Transformation>(9)), 32);
  Bitmap_16bitAlpha target(40, 40);
  target.Clear();
  // Drawing a plain source with alpha 255 sets the alpha map to 255 wherever it lands, so counting
  // those pixels measures the covered area: 16 wide and 32 high when rotated.
  bitmap.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::Rotate90, false);
  int covered = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) covered += target.GetPixelAlpha(x, y, Transformation::None) == 255;
  EXPECT_EQ(covered, 16 * 32);
  EXPECT_EQ(target.GetPixelAlpha(15, 31, Transformation::None), 255);
  EXPECT_EQ(target.GetPixelAlpha(16, 0, Transformation::None), 0);
  // A plain picture reads alpha 255 inside and 0 outside.
  EXPECT_EQ(bitmap.GetPixelAlpha(31, 15, Transformation::None), 255);
  EXPECT_EQ(bitmap.GetPixelAlpha(32, 0, Transformation::None), 0);
  EXPECT_EQ(bitmap.GetPixelAlpha(-1, 0, Transformation::None), 0);
}

TEST(BitmapFill, RectanglesAreCutAndEmptyOnesChangeNothing) {
  Bitmap_16bitAlpha bitmap(8, 6);
  bitmap.Clear();
  bitmap.Fill(5, 1, 2, 3, 0xFFFF, 255);      // x2 < x1
  bitmap.Fill(20, 20, 30, 30, 0xFFFF, 255);  // wholly outside
  bitmap.Fill(0, 0, 7, 5, 0xFFFF, 0);        // alpha 0
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 8; x++) ASSERT_EQ(bitmap.GetPixelColor(x, y, Transformation::None), 0);
  // Both corners belong to the rectangle: cut to the bitmap, it covers just (0, 0) and (1, 0), and
  // (2, 0) stays clear.
  bitmap.Fill(-5, -5, 1, 0, 0x1234, 255);
  EXPECT_EQ(bitmap.GetPixelColor(1, 0, Transformation::None), 0x1234);
  EXPECT_EQ(bitmap.GetPixelAlpha(1, 0, Transformation::None), 255);
  EXPECT_EQ(bitmap.GetPixelColor(2, 0, Transformation::None), 0);
  bitmap.Fill(0, 0, 7, 5, 0xFFFF, 100);  // blends and raises
  // This pixel already had alpha 255 from the fill before, and a fill with 100 does not lower it.
  EXPECT_EQ(bitmap.GetPixelAlpha(1, 0, Transformation::None), 255);
  EXPECT_EQ(bitmap.GetPixelAlpha(5, 5, Transformation::None), 100);
  EXPECT_EQ(bitmap.GetPixelColor(5, 5, Transformation::None), ref::Blend(0xFFFF, 0, 100));
  bitmap.FillAlpha(3);  // set, not blended
  EXPECT_EQ(bitmap.GetPixelAlpha(1, 0, Transformation::None), 3);
  // Huge corners neither overflow nor reach outside.
  bitmap.Fill(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0x0F0F, 255);
  // The far corner is checked because a width worked out as x2 - x1 in 32 bits would overflow for
  // these values.
  EXPECT_EQ(bitmap.GetPixelColor(7, 5, Transformation::None), 0x0F0F);
}

TEST(BitmapPixels, AccessUnderTransformationsAndOutside) {
  Bitmap_16bitAlpha bitmap(4, 3);
  bitmap.Clear();
  bitmap.SetPixelColor(3, 0, 0xABCD, Transformation::None);  // logical top right
  // Rotated, the 4 x 3 bitmap is shown as 3 x 4, and its top right pixel becomes the last one, (2,
  // 3). The other lines find the same stored pixel through each remaining transformation.
  EXPECT_EQ(bitmap.GetPixelColor(2, 3, Transformation::Rotate90), 0xABCD);
  EXPECT_EQ(bitmap.GetPixelColor(0, 2, Transformation::Rotate180), 0xABCD);
  EXPECT_EQ(bitmap.GetPixelColor(0, 0, Transformation::Rotate270), 0xABCD);
  EXPECT_EQ(bitmap.GetPixelColor(0, 0, Transformation::MirrorX), 0xABCD);
  EXPECT_EQ(bitmap.GetPixelColor(3, 2, Transformation::MirrorY), 0xABCD);
  bitmap.SetPixelColor(4, 0, 0x1111, Transformation::None);  // outside: nothing
  bitmap.SetPixelAlpha(0, -1, 9, Transformation::None);
  EXPECT_EQ(bitmap.GetPixelColor(4, 0, Transformation::None), 0);
  bitmap.BlendPixel(0, 0, 0xFFFF, 2, Transformation::None);  // threshold keeps the colour
  EXPECT_EQ(bitmap.GetPixelColor(0, 0, Transformation::None), 0);
  bitmap.BlendPixel(0, 0, 0xFFFF, 128, Transformation::None);
  EXPECT_EQ(bitmap.GetPixelColor(0, 0, Transformation::None), ref::Blend(0xFFFF, 0, 128));
  EXPECT_EQ(bitmap.GetPixelAlpha(0, 0, Transformation::None), 0);  // alpha map untouched
  Bitmap_Alpha mask(2, 2);
  // A mask holds no colours, so reading one gives 0 even inside it.
  EXPECT_EQ(mask.GetPixelColor(0, 0, Transformation::None), 0);
}

TEST(BitmapBlit, MaskAndAlphaTargetsFollowTheRules) {
  // A mask drawn with 0xFFFF paints white where it is opaque.
  Bitmap_Alpha mask(2, 1);
  mask.SetPixelAlpha(0, 0, 255, Transformation::None);
  mask.SetPixelAlpha(1, 0, 0, Transformation::None);
  Bitmap_16bit target(2, 1);
  target.Fill(0x1234, 255);
  mask.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
  EXPECT_EQ(target.GetPixelColor(0, 0, Transformation::None), 0xFFFF);
  EXPECT_EQ(target.GetPixelColor(1, 0, Transformation::None), 0x1234);
  // A plain source with alpha 100 raises target alphas below 100 and leaves the others; an
  // alpha-mapped source raises them even where its alpha is too low to change the colour.
  Bitmap_16bitAlpha dst(3, 1);
  // Black with full alpha first, then three different alphas, so each pixel below tests one case
  // of the raising rule.
  dst.Fill(0, 255);
  dst.SetPixelAlpha(0, 0, 50, Transformation::None);
  dst.SetPixelAlpha(1, 0, 150, Transformation::None);
  dst.SetPixelAlpha(2, 0, 0, Transformation::None);
  // Two pixels wide, so the third target pixel stays at alpha 0 for the faint source.
  Bitmap_16bit plain(2, 1);
  plain.Fill(0xFFFF, 255);
  plain.Blit(&dst, 0, 0, 0xFFFF, 100, Transformation::None, false);
  EXPECT_EQ(dst.GetPixelAlpha(0, 0, Transformation::None), 100);
  EXPECT_EQ(dst.GetPixelAlpha(1, 0, Transformation::None), 150);
  Bitmap_16bitAlpha faint(1, 1);
  faint.Fill(0xFFFF, 255);
  faint.FillAlpha(2);
  faint.Blit(&dst, 2, 0, 0xFFFF, 255, Transformation::None, false);
  // The alpha is raised from 0 to 2 although the black under it stays black.
  EXPECT_EQ(dst.GetPixelAlpha(2, 0, Transformation::None), 2);
  EXPECT_EQ(dst.GetPixelColor(2, 0, Transformation::None), 0);
  // Alpha 0 draws nothing at all, not even into the alpha map.
  plain.Blit(&dst, 0, 0, 0xFFFF, 0, Transformation::None, false);
  EXPECT_EQ(dst.GetPixelAlpha(0, 0, Transformation::None), 100);
}

// Every pixel of a bitmap, colour and alpha, as logical pixels.
std::vector<uint32_t> Pixels(Bitmap& bitmap) {
  std::vector<uint32_t> pixels;
  const int w = bitmap.GetWidth(Transformation::None), h = bitmap.GetHeight(Transformation::None);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      // The colour takes the low 16 bits and the alpha the next 8: 0x1234 with alpha 255 becomes
      // 0x00FF1234. Reading through logical coordinates gives a crop its whole logical area, here
      // 16 entries for 4 x 4.
      pixels.push_back(bitmap.GetPixelColor(x, y, Transformation::None) |
                       uint32_t(bitmap.GetPixelAlpha(x, y, Transformation::None)) << 16);
    }
  }
  return pixels;
}

TEST(BitmapBlit, CroppedTargetsAndDamagedCropsDrawNothingOutside) {
  // A cropped picture whose stored rectangle lies partly outside its logical area (as a
  // damaged file may say): of its 5 x 5 stored pixels at (3, 3) only the one at (3, 3) lies
  // in its 4 x 4 area. Drawn, it changes at most that pixel's place; copied, at most its
  // 4 x 4 area; as a target, only that pixel. Every other pixel is checked, so nothing may
  // reach outside an array without showing here, with or without a sanitizer.
  ref::Rng rng(3);
  Source s = {4, 4, 3, 3, 5, 5, ref::RandomColors(rng, 25), {}};
  s.alpha.assign(25, 255);
  std::unique_ptr<Bitmap> crop = MakeBitmap(s);
  Bitmap_16bitAlpha target(8, 8);
  for (int y = 0; y < 8; y++) {
    for (int x = 0; x < 8; x++) {
      // Colour and alpha both differ from pixel to pixel, alphas running from 30 to 93, so a stray
      // write or a shifted row cannot pass as the old contents.
      target.SetPixelColor(x, y, static_cast<uint16_t>(0x1111 * (x + 1) + y), Transformation::None);
      target.SetPixelAlpha(x, y, static_cast<uint8_t>(30 + 8 * x + y), Transformation::None);
    }
  }
  const std::vector<uint32_t> pattern = Pixels(target);
  for (int t = 0; t < 6; t++) {
    SCOPED_TRACE(t);
    const Transformation shown = static_cast<Transformation>(t);
    Bitmap_16bitAlpha drawn(8, 8);
    // A fresh target for each transformation; the check after it makes sure the pattern arrived
    // whole before the crop is drawn.
    target.Copy(&drawn, 0, 0, 0xFFFF, Transformation::None);
    ASSERT_EQ(Pixels(drawn), pattern);
    crop->Blit(&drawn, 0, 0, 0xFFFF, 255, shown, false);
    const std::vector<uint32_t> after = Pixels(drawn);
    for (int y = 0; y < 8; y++) {
      for (int x = 0; x < 8; x++) {
        // Points outside the crop's 4 x 4 area keep -1 and so count as pixels that must not
        // change.
        int lx = -1, ly = -1;
        if (x < 4 && y < 4) Logical(t, 4, 4, x, y, &lx, &ly);
        // Only the place showing logical (3, 3) may change; under transformation 2 that is (0, 0),
        // as 4 - 1 - 0 = 3 on both axes.
        if (lx != 3 || ly != 3) {
          EXPECT_EQ(after[y * 8 + x], pattern[y * 8 + x]) << "blit changed " << x << "," << y;
        }
      }
    }

    Bitmap_16bitAlpha copied(8, 8);
    target.Copy(&copied, 0, 0, 0xFFFF, Transformation::None);
    crop->Copy(&copied, 1, 1, 0xFFFF, shown);
    const std::vector<uint32_t> copiedPixels = Pixels(copied);
    for (int y = 0; y < 8; y++) {
      for (int x = 0; x < 8; x++) {
        // The copy starts at (1, 1), so its 4 x 4 area is rows and columns 1 to 4.
        if (x < 1 || y < 1 || x >= 5 || y >= 5) {
          EXPECT_EQ(copiedPixels[y * 8 + x], pattern[y * 8 + x])
              << "copy changed " << x << "," << y;
        }
      }
    }

    // Taken anew each round, because the draws of earlier rounds may have changed the colour of
    // pixel (3, 3).
    const std::vector<uint32_t> before = Pixels(*crop);
    target.Blit(crop.get(), 0, 0, 0xFFFF, 255, shown, false);
    const std::vector<uint32_t> cropAfter = Pixels(*crop);
    ASSERT_EQ(cropAfter.size(), 16u);
    // Entry 15 is 3 * 4 + 3, the pixel (3, 3) that the crop really stores, so it is left out.
    for (int i = 0; i < 15; i++) {
      EXPECT_EQ(cropAfter[i], before[i]) << "the cropped target changed outside its crop at " << i;
    }
  }
  // Still 255 after six draws, because the pattern's alphas reach no more than 93 and a blit does
  // not lower alpha.
  EXPECT_EQ(crop->GetPixelAlpha(3, 3, Transformation::None), 255);
}

}  // namespace
