// The fast forms of the pixel rules against the per-pixel reference: every way the engine
// computes a mix, over every pair of channel values and every alpha; the kernels that work
// through rows eight pixels at a time, on wide areas whose alpha maps hold long clear and opaque
// runs; and run-length drawing with runs long enough to take every copy path.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Bitmap_16bit.h"
#include "Bitmap_RLE16.h"
#include "BlitKernels.h"
#include "PixelColor.h"
#include "RunLengthReference.h"

namespace {

// The mix without thresholds, channel by channel.
uint16_t ReferenceMix(uint16_t s, uint16_t d, int a) {
  return ref::Rgb((ref::Red(s) * a + ref::Red(d) * (255 - a)) / 256,
                  (ref::Green(s) * a + ref::Green(d) * (255 - a)) / 256,
                  (ref::Blue(s) * a + ref::Blue(d) * (255 - a)) / 256);
}

// Colours i and j (0-63) whose channels run through every pair of values: red i & 31 with
// j & 31, green i with j, blue 31 - (i & 31) with (5 j) & 31.
uint16_t FirstOfPair(int i) {
  return ref::Rgb(i & 31, i, 31 - (i & 31));
}
uint16_t SecondOfPair(int j) {
  return ref::Rgb(j & 31, j, (j * 5) & 31);
}

TEST(PixelMix, EveryFormOfTheMixMatchesTheChannelRuleForAllInputs) {
  for (int a = 0; a < 256; a++) {
    const MixWeights weights(static_cast<uint16_t>(a));
    for (int i = 0; i < 64; i++) {
      for (int j = 0; j < 64; j++) {
        const uint16_t s = FirstOfPair(i), d = SecondOfPair(j);
        const uint16_t mixed = ReferenceMix(s, d, a);
        ASSERT_EQ(MixColor(s, d, static_cast<uint16_t>(a)), mixed) << s << " " << d << " " << a;
        ASSERT_EQ(MixColor(s, d, weights), mixed) << s << " " << d << " " << a;
        ASSERT_EQ(MixColorWide(s, d, a), mixed) << s << " " << d << " " << a;
        const uint16_t blended = ref::Blend(s, d, a);
        ASSERT_EQ(LayColor(s, d, static_cast<uint16_t>(a)), blended) << s << " " << d << " " << a;
        ASSERT_EQ(BlendColor(s, d, a), blended) << s << " " << d << " " << a;
      }
    }
  }
  ref::Rng rng(5);
  for (int k = 0; k < 200000; k++) {
    const uint16_t s = static_cast<uint16_t>(rng.Next()), d = static_cast<uint16_t>(rng.Next());
    const int a = static_cast<int>(rng.Next() & 255);
    ASSERT_EQ(BlendColor(s, d, a), ref::Blend(s, d, a));
    ASSERT_EQ(LayColor(s, d, static_cast<uint16_t>(a)), ref::Blend(s, d, a));
    ASSERT_EQ(MixColor(s, d, MixWeights(static_cast<uint16_t>(a))), ReferenceMix(s, d, a));
  }
}

TEST(PixelMix, ModulationMatchesTheChannelRuleForAllChannelPairs) {
  for (int i = 0; i < 64; i++) {
    for (int j = 0; j < 64; j++) {
      const uint16_t s = FirstOfPair(i), m = SecondOfPair(j);
      ASSERT_EQ(ModulateColor(s, m), ref::Modulate(s, m)) << s << " " << m;
      ASSERT_EQ(ModulateColor(m, s), ref::Modulate(m, s)) << m << " " << s;
    }
  }
}

// ---- kernels over wide areas ----

const int kSourceStride = 37;
const int kSourceRows = 29;
const int kTargetStride = 45;
const int kTargetRows = 40;

// Alpha rows of the kinds sprites have: long clear and opaque runs, runs of one threshold
// value, and noise.
std::vector<uint8_t> RunAlphas(ref::Rng& rng, int count) {
  static const uint8_t kRunValues[] = {0, 255, 0, 255, 1, 2, 3, 128, 252, 253, 254};
  std::vector<uint8_t> alphas;
  while (static_cast<int>(alphas.size()) < count) {
    const uint32_t v = rng.Next();
    const int length = 1 + static_cast<int>((v >> 4) % 24);
    for (int k = 0; k < length; k++) {
      alphas.push_back((v & 15) < 11 ? kRunValues[v & 15] : rng.Alpha());
    }
  }
  alphas.resize(count);
  return alphas;
}

// The reference of the colour kinds that go through rows in pieces.
uint16_t ReferencePixel(BlitKernelKind kind, uint16_t s, int p, uint16_t d, uint16_t color, int g) {
  switch (kind) {
    case BlitKernelKind::BlendGlobal:
      return ref::Blend(s, d, g);
    case BlitKernelKind::BlendGlobalModulated:
      return ref::Blend(ref::Modulate(s, color), d, g);
    case BlitKernelKind::BlendAlphaMap:
      return ref::Blend(s, d, p);
    case BlitKernelKind::BlendAlphaMapModulated:
      return ref::Blend(ref::Modulate(s, color), d, p);
    case BlitKernelKind::BlendAlphaMapGlobal:
      return ref::Blend(s, d, p * g / 256);
    case BlitKernelKind::BlendAlphaMapGlobalModulated:
      return ref::Blend(ref::Modulate(s, color), d, p * g / 256);
    case BlitKernelKind::DrawMask:
      return ref::Blend(color, d, p);
    default:  // DrawMaskGlobal
      return ref::Blend(color, d, p * g / 256);
  }
}

const BlitKernelKind kPieceKinds[] = {
    BlitKernelKind::BlendGlobal,
    BlitKernelKind::BlendGlobalModulated,
    BlitKernelKind::BlendAlphaMap,
    BlitKernelKind::BlendAlphaMapModulated,
    BlitKernelKind::BlendAlphaMapGlobal,
    BlitKernelKind::BlendAlphaMapGlobalModulated,
    BlitKernelKind::DrawMask,
    BlitKernelKind::DrawMaskGlobal,
};

// Drawn areas (srcX, srcY, width, height, dstX, dstY) of the source as each transformation
// shows it (37 x 29, or 29 x 37 rotated): whole rows of pieces, pieces with a rest, a narrow one.
struct WideArea {
  int srcX, srcY, width, height, dstX, dstY;
};
const WideArea kWideAreas[] = {
    {0, 0, 29, 29, 0, 0}, {3, 2, 24, 20, 9, 11}, {1, 5, 17, 9, 28, 31}, {0, 0, 7, 29, 38, 0}};

// The alphas of RunAlphas cut to 0 and 255, as a colour-keyed sprite has them: pieces wholly
// clear, wholly opaque and both at once.
std::vector<uint8_t> KeyedAlphas(ref::Rng& rng, int count) {
  std::vector<uint8_t> alphas = RunAlphas(rng, count);
  for (uint8_t& a : alphas) {
    a = a >= 128 ? 255 : 0;
  }
  return alphas;
}

TEST(BlitPieces, WideAreasWithRunsMatchTheReferenceUnderEveryTransformation) {
  ref::Rng rng(31337);
  const uint16_t colors[] = {0xFFFF, 0x8410, 0xC638};
  const uint8_t alphas[] = {255, 254, 253, 252, 160, 3, 2};
  const std::vector<uint16_t> source = ref::RandomColors(rng, kSourceStride * kSourceRows);
  const std::vector<uint8_t> runAlpha = RunAlphas(rng, kSourceStride * kSourceRows);
  ref::Rng keyedRng(27182);
  const std::vector<uint8_t> keyedAlpha = KeyedAlphas(keyedRng, kSourceStride * kSourceRows);
  for (const std::vector<uint8_t>* map : {&runAlpha, &keyedAlpha}) {
    const std::vector<uint8_t>& sourceAlpha = *map;
    for (BlitKernelKind kind : kPieceKinds) {
      for (int t = 0; t < 6; t++) {
        for (const WideArea& area : kWideAreas) {
          for (uint16_t color : colors) {
            for (uint8_t alpha : alphas) {
              std::vector<uint16_t> target = ref::RandomColors(rng, kTargetStride * kTargetRows);
              std::vector<uint16_t> expected = target;
              BlitParameters p = {color,         alpha,     source.data(), sourceAlpha.data(),
                                  target.data(), nullptr,   kSourceStride, kSourceRows,
                                  kTargetStride, area.srcX, area.srcY,     area.width,
                                  area.height,   area.dstX, area.dstY};
              GetBlitKernel(kind, static_cast<Transformation>(t))(p);
              for (int i = 0; i < area.height; i++) {
                for (int j = 0; j < area.width; j++) {
                  int column = 0, row = 0;
                  ref::Stored(t, area.srcX + j, area.srcY + i, kSourceStride, kSourceRows, &column,
                              &row);
                  const int s = row * kSourceStride + column;
                  uint16_t& d = expected[(area.dstY + i) * kTargetStride + area.dstX + j];
                  d = ReferencePixel(kind, source[s], sourceAlpha[s], d, color, alpha);
                }
              }
              ASSERT_EQ(target, expected)
                  << (map == &keyedAlpha ? "0/255 map" : "runs map") << " kind "
                  << static_cast<int>(kind) << " t " << t << " width " << area.width << " color "
                  << color << " alpha " << static_cast<int>(alpha);
            }
          }
        }
      }
    }
  }
}

// A picture drawn onto itself, shifted right by less than a piece: each pixel is read after the
// pixels before it in its row have been written, as a pixel-by-pixel walk reads them.
TEST(BlitPieces, APictureDrawnOntoItselfReadsWhatTheDrawHasWritten) {
  ref::Rng rng(4242);
  const int stride = 40, rows = 6;
  for (BlitKernelKind kind : kPieceKinds) {
    std::vector<uint16_t> pixels = ref::RandomColors(rng, stride * rows);
    const std::vector<uint8_t> alpha = RunAlphas(rng, stride * rows);
    std::vector<uint16_t> expected = pixels;
    const BlitParameters p = {0x8410,
                              160,
                              pixels.data(),
                              alpha.data(),
                              pixels.data(),
                              nullptr,
                              stride,
                              rows,
                              stride,
                              0,
                              0,
                              33,
                              rows,
                              3,
                              0};
    GetBlitKernel(kind, Transformation::None)(p);
    for (int i = 0; i < rows; i++) {
      for (int j = 0; j < 33; j++) {
        const int s = i * stride + j;
        uint16_t& d = expected[i * stride + 3 + j];
        d = ReferencePixel(kind, expected[s], alpha[s], d, 0x8410, 160);
      }
    }
    ASSERT_EQ(pixels, expected) << "kind " << static_cast<int>(kind);
  }
}

// ---- run-length drawing ----

void ReferenceRunLengthDraw(const ref::Picture& p, int x, int y, int tw, int th,
                            std::vector<uint16_t>& dst) {
  for (int r = 0; r < p.dataHeight; r++) {
    for (int c = 0; c < p.dataWidth; c++) {
      const ref::Pixel& px = p.At(c, r);
      const int tx = x + p.offsetX + c, ty = y + p.offsetY + r;
      if (px.alpha != 0 && tx >= 0 && ty >= 0 && tx < tw && ty < th) {
        dst[ty * tw + tx] = ref::Blend(px.color, dst[ty * tw + tx], px.alpha);
      }
    }
  }
}

// Rows of runs of every length from 1 to past 64 pixels, runs that go on into the next row,
// gaps of several whole rows, and translucent runs with the threshold alphas.
ref::Picture RunsPicture(ref::Rng& rng) {
  ref::Picture p;
  p.width = 83;
  p.height = 24;
  p.offsetX = 2;
  p.offsetY = 1;
  p.dataWidth = 80;
  p.dataHeight = 22;
  p.pixels.resize(p.dataWidth * p.dataHeight, ref::Pixel{0, 0});
  const int lengths[] = {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 79};
  static const uint8_t kTranslucent[] = {1, 2, 3, 90, 252, 253, 254};
  size_t k = 0;
  for (int row = 0; row < p.dataHeight; row++) {
    if (row >= 9 && row <= 12) continue;  // a gap of four whole rows
    int column = static_cast<int>(rng.Next() % 3);
    while (column < p.dataWidth) {
      const int length = lengths[k++ % (sizeof(lengths) / sizeof(lengths[0]))];
      const bool translucent = (rng.Next() & 3) == 0;
      for (int i = 0; i < length && column + i < p.dataWidth; i++) {
        ref::Pixel& px = p.pixels[row * p.dataWidth + column + i];
        px.color = static_cast<uint16_t>(rng.Next());
        px.alpha = translucent ? kTranslucent[rng.Next() % 7] : 255;
      }
      column += length + static_cast<int>(rng.Next() % 3);
    }
  }
  // The last row runs into the one before it, so that runs cross a row's end.
  for (int c = p.dataWidth - 5; c < p.dataWidth; c++) p.pixels[13 * p.dataWidth + c].alpha = 255;
  for (int c = 0; c < 6; c++) p.pixels[14 * p.dataWidth + c].alpha = 255;
  return p;
}

TEST(BitmapRle16Runs, LongRunsAndRowGapsDrawLikeTheReferenceInsideAndAtTheEdges) {
  ref::Rng rng(2718);
  const int tw = 96, th = 30;
  const ref::Picture p = RunsPicture(rng);
  Bitmap_RLE16 bitmap;
  ref::ReadBlock(bitmap, ref::Rle16Block(p, ref::Rle16Stream(p, false), ref::Rle16Stream(p, true)));
  const int placements[][2] = {{0, 0}, {14, 6}, {-3, 2}, {20, -4}, {30, 10}, {-90, 0}, {5, 29}};
  for (const auto& at : placements) {
    Bitmap_16bit target(tw, th);
    std::vector<uint16_t> expected = ref::RandomColors(rng, tw * th);
    std::copy(expected.begin(), expected.end(), target.GetColorData());
    bitmap.Blit(&target, at[0], at[1], 0xFFFF, 255, Transformation::None, false);
    ReferenceRunLengthDraw(p, at[0], at[1], tw, th, expected);
    ASSERT_EQ(std::vector<uint16_t>(target.GetColorData(), target.GetColorData() + tw * th),
              expected)
        << "at " << at[0] << "," << at[1];
  }
}

}  // namespace
