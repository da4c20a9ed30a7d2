/*
 * Checks the 16-bit colour rules and the blit kernels against slower per-pixel versions.
 * ModulateColor and BlendColor are compared with their counterparts in ref, through which
 * ReferenceKernel then states the rule of each kernel kind. The main kernel tests fill a Pictures
 * with random planes, copy it as the expected result, run a kernel on the one and ReferenceKernel
 * on the other, and compare whole target planes, so that a write outside the rectangle shows up
 * too. The selection tests work the same way, but call the choosing function and work out for
 * themselves which kinds it should have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BlitKernels.h"
#include "PixelColor.h"
#include "PixelReference.h"

namespace {

// ---- the colour rules ----

TEST(PixelColor, ModulateColorMatchesTheChannelRule) {
  // Red and blue follow s * m / 32 and green s * m / 64, rounded down: 31 * 31 / 32 = 30 and 63 *
  // 63 / 64 = 62. Modulating by white therefore costs every nonzero channel one step.
  struct Case {
    uint16_t s, m, expected;
  } cases[] = {
      {0xFFFF, 0xFFFF, ref::Rgb(30, 62, 30)},  // not an identity: white darkens one step
      {0xFFFF, 0xFFDF, ref::Rgb(30, 61, 30)},  // green 62 already darkens further
      {0xFFFF, 0x0000, 0x0000},
      {0x0000, 0xFFFF, 0x0000},
      {0xFFFF, 0x8410, ref::Rgb(15, 31, 15)},  // red 16, green 32, blue 16
      {ref::Rgb(16, 32, 16), ref::Rgb(16, 32, 16), ref::Rgb(8, 16, 8)},
      {ref::Rgb(31, 0, 0), ref::Rgb(0, 63, 31), 0x0000},  // channels stay apart
      {ref::Rgb(1, 1, 1), ref::Rgb(31, 63, 31), 0x0000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModulateColor(c.s, c.m), c.expected) << std::hex << c.s << " * " << c.m;
  }
  ref::Rng rng(7);
  for (int i = 0; i < 2000; i++) {
    const uint16_t s = static_cast<uint16_t>(rng.Next());
    const uint16_t m = static_cast<uint16_t>(rng.Next());
    ASSERT_EQ(ModulateColor(s, m), ref::Modulate(s, m));
  }
}

TEST(PixelColor, BlendColorThresholdsAndMix) {
  const uint16_t s = ref::Rgb(31, 63, 31);
  // With a zero background the expected channels are just s * a / 256, such as 31 * 128 / 256 = 15
  // for red and 63 * 128 / 256 = 31 for green.
  const uint16_t d = ref::Rgb(0, 0, 0);
  // Alphas up to 2 keep the target and those from 253 write the source exactly. Both ends need a
  // rule of their own, since mixing a full channel with itself loses a step: 31 * 255 / 256 is 30.
  struct Case {
    int a;
    uint16_t expected;
  } cases[] = {
      {0, d},
      {1, d},
      {2, d},  // kept
      {3, ref::Rgb(31 * 3 / 256, 63 * 3 / 256, 31 * 3 / 256)},
      {128, ref::Rgb(15, 31, 15)},
      {252, ref::Rgb(31 * 252 / 256, 63 * 252 / 256, 31 * 252 / 256)},  // mixes: 30, 62, 30
      {253, s},
      {254, s},
      {255, s},  // written
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendColor(s, d, c.a), c.expected) << "alpha " << c.a;
  }
  // The weights add up to 255 and the shift divides by 256: a mixed result never equals s.
  EXPECT_NE(BlendColor(s, s, 200), s);
  ref::Rng rng(11);
  for (int i = 0; i < 5000; i++) {
    const uint16_t a = static_cast<uint16_t>(rng.Next());
    const uint16_t b = static_cast<uint16_t>(rng.Next());
    const int alpha = rng.Alpha();
    ASSERT_EQ(BlendColor(a, b, alpha), ref::Blend(a, b, alpha));
  }
}

// ---- the kernels against the per-pixel reference ----

const BlitKernelKind kTransformingKinds[] = {
    BlitKernelKind::CopyColor,
    BlitKernelKind::CopyColorModulated,
    BlitKernelKind::BlendGlobal,
    BlitKernelKind::BlendGlobalModulated,
    BlitKernelKind::BlendAlphaMap,
    BlitKernelKind::BlendAlphaMapModulated,
    BlitKernelKind::BlendAlphaMapGlobal,
    BlitKernelKind::BlendAlphaMapGlobalModulated,
    BlitKernelKind::DrawMask,
    BlitKernelKind::DrawMaskGlobal,
    BlitKernelKind::MergeAlphaMap,
    BlitKernelKind::MergeAlphaMapGlobal,
    BlitKernelKind::CopyAlphaMap,
};

// These kinds read no source plane and take no notice of the transformation, so ReferenceKernel
// must not index the source for them; the fill test leaves its source planes empty.
const BlitKernelKind kFillKinds[] = {BlitKernelKind::FillColor, BlitKernelKind::BlendFillColor,
                                     BlitKernelKind::FillAlphaMap, BlitKernelKind::RaiseAlphaMap};

// Owns the four planes of one blit. The tests' BlitParameters hold only pointers into them, so a
// copy of this struct is an independent picture for the reference to work on.
struct Pictures {
  std::vector<uint16_t> srcColor;
  std::vector<uint8_t> srcAlpha;
  std::vector<uint16_t> dstColor;
  std::vector<uint8_t> dstAlpha;
};

// The reference per pixel: target (dstX + j, dstY + i) from transformed point
// (srcX + j, srcY + i).
void ReferenceKernel(BlitKernelKind kind, int t, const BlitParameters& p, Pictures& pic) {
  // From p only the numbers are used, never its pointers; the planes come from pic. This lets the
  // selection tests pass a p with null planes and still compute the expected result.
  for (int i = 0; i < p.height; i++) {
    for (int j = 0; j < p.width; j++) {
      const int d = (p.dstY + i) * p.dstStride + p.dstX + j;
      int column = 0, row = 0;
      // Stored turns a point of the transformed picture into the column and row where the source
      // keeps it. Walking the target in order and mapping back gives each target pixel exactly one
      // source pixel.
      ref::Stored(t, p.srcX + j, p.srcY + i, p.srcStride, p.srcRows, &column, &row);
      const int s = row * p.srcStride + column;
      const bool fills =
          std::find(std::begin(kFillKinds), std::end(kFillKinds), kind) != std::end(kFillKinds);
      // The transforming kinds load both source values whether or not they use them, so pic must
      // hold both planes even when a test passes a null pointer to the kernel.
      const uint16_t sc = fills ? 0 : pic.srcColor[s];
      const int sa = fills ? 0 : pic.srcAlpha[s];
      uint16_t& dc = pic.dstColor[d];
      uint8_t& da = pic.dstAlpha[d];
      const int g = p.alpha;
      switch (kind) {
        case BlitKernelKind::CopyColor:
          dc = sc;
          break;
        case BlitKernelKind::CopyColorModulated:
          dc = ref::Modulate(sc, p.color);
          break;
        case BlitKernelKind::BlendGlobal:
          dc = ref::Blend(sc, dc, g);
          break;
        case BlitKernelKind::BlendGlobalModulated:
          dc = ref::Blend(ref::Modulate(sc, p.color), dc, g);
          break;
        case BlitKernelKind::BlendAlphaMap:
          dc = ref::Blend(sc, dc, sa);
          break;
        case BlitKernelKind::BlendAlphaMapModulated:
          dc = ref::Blend(ref::Modulate(sc, p.color), dc, sa);
          break;
        case BlitKernelKind::BlendAlphaMapGlobal:
          // Pixel and global alpha are combined before the thresholds of Blend apply: 255 * 254 /
          // 256 = 253 is still written in full, while 3 * 128 / 256 = 1 keeps the target.
          dc = ref::Blend(sc, dc, sa * g / 256);
          break;
        case BlitKernelKind::BlendAlphaMapGlobalModulated:
          dc = ref::Blend(ref::Modulate(sc, p.color), dc, sa * g / 256);
          break;
        case BlitKernelKind::DrawMask:
          dc = ref::Blend(p.color, dc, sa);
          break;
        case BlitKernelKind::DrawMaskGlobal:
          dc = ref::Blend(p.color, dc, sa * g / 256);
          break;
        case BlitKernelKind::MergeAlphaMap:
          da = static_cast<uint8_t>(std::max<int>(da, sa));
          break;
        case BlitKernelKind::MergeAlphaMapGlobal:
          // Merging takes the larger alpha and so never lowers the target: 200 * 100 / 256 = 78
          // raises an alpha of 50 but leaves one of 90.
          da = static_cast<uint8_t>(std::max<int>(da, sa * g / 256));
          break;
        case BlitKernelKind::CopyAlphaMap:
          da = static_cast<uint8_t>(sa);
          break;
        case BlitKernelKind::FillColor:
          dc = p.color;
          break;
        case BlitKernelKind::BlendFillColor:
          dc = ref::Blend(p.color, dc, g);
          break;
        case BlitKernelKind::FillAlphaMap:
          da = p.alpha;
          break;
        case BlitKernelKind::RaiseAlphaMap:
          da = static_cast<uint8_t>(std::max<int>(da, g));
          break;
      }
    }
  }
}

// A source of S x R stored pixels, a drawn area and a target position; the area must lie in
// the source as the transformation shows it (R x S under the rotations).
struct Area {
  int S, R, srcX, srcY, width, height, dstX, dstY;
};

const Area kAreas[] = {
    {7, 5, 0, 0, 5, 5, 0, 0},      // square corner of a wide source
    {7, 5, 1, 2, 3, 2, 4, 3},      // an inner piece
    {5, 7, 0, 0, 5, 5, 8, 6},      // tall source, against the target's right and bottom
    {1, 1, 0, 0, 1, 1, 0, 0},      // one pixel
    {16, 3, 0, 0, 3, 3, 10, 8},    // a row-shaped source
    {13, 11, 0, 0, 11, 11, 0, 0},  // as wide as the target: whole-block moves
    {6, 6, 2, 3, 4, 3, 9, 0},
};

const int kDstStride = 13;
const int kDstRows = 11;

TEST(BlitKernels, EveryKernelMatchesTheReferencePerPixel) {
  const uint16_t colors[] = {0xFFFF, 0x8410, 0xF81F};
  // These sit around the limits of the blend rule: 253 is the lowest alpha that writes in full, 3
  // the lowest that mixes, and 1 keeps the target.
  const uint8_t alphas[] = {255, 254, 253, 128, 3, 1};
  ref::Rng rng(20240601);
  for (BlitKernelKind kind : kTransformingKinds) {
    // Values 0 to 5 are the valid transformations; 1 and 3 are the rotations, under which the
    // shown width and height change places.
    for (int t = 0; t < 6; t++) {
      for (const Area& area : kAreas) {
        const bool rotated = t == 1 || t == 3;
        const int shownWidth = rotated ? area.R : area.S;
        const int shownHeight = rotated ? area.S : area.R;
        // An area that does not fit the picture as shown is left out, because its points would map
        // outside the source. A 7 x 5 source, for example, is shown as 5 x 7 under a rotation.
        if (area.srcX + area.width > shownWidth || area.srcY + area.height > shownHeight) {
          continue;
        }
        for (uint16_t color : colors) {
          for (uint8_t alpha : alphas) {
            Pictures pic;
            pic.srcColor = ref::RandomColors(rng, area.S * area.R);
            pic.srcAlpha = ref::RandomAlphas(rng, area.S * area.R);
            pic.dstColor = ref::RandomColors(rng, kDstStride * kDstRows);
            pic.dstAlpha = ref::RandomAlphas(rng, kDstStride * kDstRows);
            Pictures expected = pic;
            // The fields are filled by position: colour, alpha, source planes, target planes,
            // source stride and rows, target stride, then source point, size and target point. The
            // sizes and positions are all plain ints, so swapping two of them still compiles.
            BlitParameters p = {color,
                                alpha,
                                pic.srcColor.data(),
                                pic.srcAlpha.data(),
                                pic.dstColor.data(),
                                pic.dstAlpha.data(),
                                area.S,
                                area.R,
                                kDstStride,
                                area.srcX,
                                area.srcY,
                                area.width,
                                area.height,
                                area.dstX,
                                area.dstY};
            BlitKernel kernel = GetBlitKernel(kind, static_cast<Transformation>(t));
            ASSERT_NE(kernel, nullptr);
            kernel(p);
            ReferenceKernel(kind, t, p, expected);
            ASSERT_EQ(pic.dstColor, expected.dstColor)
                << "kind " << static_cast<int>(kind) << " t " << t << " area " << area.S << "x"
                << area.R << "+" << area.srcX << "," << area.srcY << " color " << color << " alpha "
                << int(alpha);
            ASSERT_EQ(pic.dstAlpha, expected.dstAlpha)
                << "kind " << static_cast<int>(kind) << " t " << t;
          }
        }
      }
    }
  }
}

TEST(BlitKernels, FillKindsMatchTheReferenceAndIgnoreTheTransformation) {
  ref::Rng rng(99);
  // The whole target, an inner block and the last column; the source sizes stay 0 because a fill
  // has no source.
  const Area areas[] = {
      {0, 0, 0, 0, 13, 11, 0, 0}, {0, 0, 0, 0, 4, 3, 2, 5}, {0, 0, 0, 0, 1, 11, 12, 0}};
  for (BlitKernelKind kind : kFillKinds) {
    // Even 9, which is no valid transformation, gives a fill kind its kernel; for the transforming
    // kinds an invalid value gives null.
    EXPECT_EQ(GetBlitKernel(kind, Transformation::None),
              GetBlitKernel(kind, static_cast<Transformation>(9)));
    for (const Area& area : areas) {
      // Alpha 0 tells the two alpha kinds apart: FillAlphaMap clears the rectangle while
      // RaiseAlphaMap changes nothing.
      for (uint8_t alpha : {0, 2, 3, 100, 252, 253, 255}) {
        Pictures pic;
        pic.dstColor = ref::RandomColors(rng, kDstStride * kDstRows);
        pic.dstAlpha = ref::RandomAlphas(rng, kDstStride * kDstRows);
        Pictures expected = pic;
        BlitParameters p = {0x1234,
                            alpha,
                            nullptr,
                            nullptr,
                            pic.dstColor.data(),
                            pic.dstAlpha.data(),
                            0,
                            0,
                            kDstStride,
                            0,
                            0,
                            area.width,
                            area.height,
                            area.dstX,
                            area.dstY};
        GetBlitKernel(kind, Transformation::MirrorY)(p);
        ReferenceKernel(kind, 0, p, expected);
        ASSERT_EQ(pic.dstColor, expected.dstColor) << static_cast<int>(kind);
        ASSERT_EQ(pic.dstAlpha, expected.dstAlpha) << static_cast<int>(kind);
      }
    }
  }
}

TEST(BlitKernels, EmptyOrNegativeRectanglesWriteNothing) {
  std::vector<uint16_t> color(4 * 4, 0x1111);
  std::vector<uint8_t> alpha(4 * 4, 7);
  const std::vector<uint16_t> colorBefore = color;
  const std::vector<uint8_t> alphaBefore = alpha;
  // A negative size must count as empty. Treated as unsigned, -1 would be a huge count and run far
  // outside the 16-pixel planes.
  const int sizes[][2] = {{0, 3}, {3, 0}, {-1, 3}, {3, -5}, {0, 0}};
  for (const auto& size : sizes) {
    BlitParameters p = {0x0F0F,
                        200,
                        color.data(),
                        alpha.data(),
                        color.data(),
                        alpha.data(),
                        4,
                        4,
                        4,
                        0,
                        0,
                        size[0],
                        size[1],
                        0,
                        0};
    for (BlitKernelKind kind : kTransformingKinds) {
      for (int t = 0; t < 6; t++) GetBlitKernel(kind, static_cast<Transformation>(t))(p);
    }
    for (BlitKernelKind kind : kFillKinds) GetBlitKernel(kind, Transformation::None)(p);
  }
  EXPECT_EQ(color, colorBefore);
  EXPECT_EQ(alpha, alphaBefore);
}

TEST(BlitKernels, OutOfRangeTransformationsHaveNoTransformingKernel) {
  for (BlitKernelKind kind : kTransformingKinds) {
    // A null kernel is the answer to a bad transformation, so a caller that cannot rule one out
    // has to test the result before calling it.
    for (int t : {-1, 6, 100}) {
      EXPECT_EQ(GetBlitKernel(kind, static_cast<Transformation>(t)), nullptr);
    }
  }
}

TEST(BlitKernels, MergeAppliesNoThresholdAndNeverLowers) {
  // Alphas 1 and 2 would leave the target alone in a blend, yet here they replace 0. The four
  // pairs give max(1, 0), max(2, 0), max(0, 9) and max(200, 201).
  const uint8_t src[4] = {1, 2, 0, 200};
  uint8_t dst[4] = {0, 0, 9, 201};
  BlitParameters p = {0xFFFF, 255, nullptr, src, nullptr, dst, 4, 1, 4, 0, 0, 4, 1, 0, 0};
  GetBlitKernel(BlitKernelKind::MergeAlphaMap, Transformation::None)(p);
  EXPECT_EQ(dst[0], 1);
  EXPECT_EQ(dst[1], 2);
  EXPECT_EQ(dst[2], 9);
  EXPECT_EQ(dst[3], 201);
  // RaiseAlphaMap with alpha 0 changes nothing.
  p.alpha = 0;
  GetBlitKernel(BlitKernelKind::RaiseAlphaMap, Transformation::None)(p);
  EXPECT_EQ(dst[0], 1);
  EXPECT_EQ(dst[2], 9);
}

// ---- the selection ----

// Which kernels a selection should run, stated as the rules give it, applied through the
// reference on copies of the same pictures.
TEST(SelectBlitKernels, ChoosesByPresenceModulationAndGlobalAlpha) {
  ref::Rng rng(5);
  // A 6 x 4 source holds the 4 x 4 area upright and also when a rotation shows it as 4 x 6.
  const int S = 6, R = 4;
  // The four bits of present go through all 16 mixes of missing planes: 5, for example, means
  // source colour and target colour without either alpha map.
  for (int present = 0; present < 16; present++) {
    const bool hasSrcColor = present & 1, hasSrcAlpha = present & 2;
    const bool hasDstColor = present & 4, hasDstAlpha = present & 8;
    for (uint16_t color : {0xFFFF, 0x07E0}) {
      for (uint8_t alpha : {255, 254, 100}) {
        for (int t = 0; t < 7; t++) {  // 6 is outside the range
          Pictures pic;
          pic.srcColor = ref::RandomColors(rng, S * R);
          pic.srcAlpha = ref::RandomAlphas(rng, S * R);
          pic.dstColor = ref::RandomColors(rng, kDstStride * kDstRows);
          pic.dstAlpha = ref::RandomAlphas(rng, kDstStride * kDstRows);
          Pictures expected = pic;
          BlitParameters p = {color,
                              alpha,
                              hasSrcColor ? pic.srcColor.data() : nullptr,
                              hasSrcAlpha ? pic.srcAlpha.data() : nullptr,
                              hasDstColor ? pic.dstColor.data() : nullptr,
                              hasDstAlpha ? pic.dstAlpha.data() : nullptr,
                              S,
                              R,
                              kDstStride,
                              0,
                              0,
                              4,
                              4,
                              3,
                              2};
          SelectBlitKernels(p, static_cast<Transformation>(t));

          // opaque asks for exactly 255: at 254 a global kind is expected, which lowers a map
          // alpha of 100 to 100 * 254 / 256 = 99.
          const bool plain = color == 0xFFFF, opaque = alpha == 255, inRange = t < 6;
          typedef BlitKernelKind K;
          // Colour and alpha of the target are decided independently. A source with colour and map
          // blends by the map, one with colour alone is copied or blended by the global alpha, and
          // a map alone acts as a mask for p.color.
          if (hasDstColor) {
            if (hasSrcColor && hasSrcAlpha) {
              if (inRange)
                ReferenceKernel(
                    plain ? (opaque ? K::BlendAlphaMap : K::BlendAlphaMapGlobal)
                          : (opaque ? K::BlendAlphaMapModulated : K::BlendAlphaMapGlobalModulated),
                    t, p, expected);
            } else if (hasSrcColor) {
              if (inRange)
                ReferenceKernel(plain ? (opaque ? K::CopyColor : K::BlendGlobal)
                                      : (opaque ? K::CopyColorModulated : K::BlendGlobalModulated),
                                t, p, expected);
            } else if (hasSrcAlpha) {
              if (inRange)
                ReferenceKernel(opaque ? K::DrawMask : K::DrawMaskGlobal, t, p, expected);
            } else {
              ReferenceKernel(opaque ? K::FillColor : K::BlendFillColor, 0, p, expected);
            }
          }
          if (hasDstAlpha) {
            if (hasSrcAlpha) {
              if (inRange)
                ReferenceKernel(opaque ? K::MergeAlphaMap : K::MergeAlphaMapGlobal, t, p, expected);
            } else {
              // Fills run even for t = 6. A source of colour alone on a target with both planes
              // then leaves the colours untouched but still fills or raises the alpha map.
              ReferenceKernel(opaque ? K::FillAlphaMap : K::RaiseAlphaMap, 0, p, expected);
            }
          }
          ASSERT_EQ(pic.dstColor, expected.dstColor)
              << present << " " << color << " " << int(alpha) << " t " << t;
          ASSERT_EQ(pic.dstAlpha, expected.dstAlpha)
              << present << " " << color << " " << int(alpha) << " t " << t;
        }
      }
    }
  }
}

TEST(SelectCopyKernels, ReplacesColourAndAlphaAndFillsForMissingArrays) {
  ref::Rng rng(6);
  const int S = 5, R = 5;
  for (int present = 0; present < 16; present++) {
    const bool hasSrcColor = present & 1, hasSrcAlpha = present & 2;
    const bool hasDstColor = present & 4, hasDstAlpha = present & 8;
    for (uint16_t color : {0xFFFF, 0x07E0}) {
      for (int t = 0; t < 7; t++) {
        Pictures pic;
        pic.srcColor = ref::RandomColors(rng, S * R);
        pic.srcAlpha = ref::RandomAlphas(rng, S * R);
        pic.dstColor = ref::RandomColors(rng, kDstStride * kDstRows);
        pic.dstAlpha = ref::RandomAlphas(rng, kDstStride * kDstRows);
        Pictures expected = pic;
        // The global alpha of the record is ignored: a copy writes alpha 255 for a missing map.
        BlitParameters p = {color,
                            77,
                            hasSrcColor ? pic.srcColor.data() : nullptr,
                            hasSrcAlpha ? pic.srcAlpha.data() : nullptr,
                            hasDstColor ? pic.dstColor.data() : nullptr,
                            hasDstAlpha ? pic.dstAlpha.data() : nullptr,
                            S,
                            R,
                            kDstStride,
                            1,
                            0,
                            4,
                            5,
                            0,
                            6};
        SelectCopyKernels(p, static_cast<Transformation>(t));
        // The reference reads the alpha from the parameters, so it gets a copy with the 255 that
        // the selection is expected to use in place of 77.
        BlitParameters q = p;
        q.alpha = 255;
        const bool inRange = t < 6;
        typedef BlitKernelKind K;
        // White is copied plainly, as modulating by it would darken every nonzero channel by one.
        if (hasSrcColor && hasDstColor && inRange)
          ReferenceKernel(color == 0xFFFF ? K::CopyColor : K::CopyColorModulated, t, q, expected);
        if (hasSrcAlpha && hasDstAlpha && inRange) ReferenceKernel(K::CopyAlphaMap, t, q, expected);
        // With a map but no colours, a copy fills the rectangle with p.color and copies the map
        // beside it, where SelectBlitKernels would blend the colour through the map.
        if (!hasSrcColor && hasDstColor) ReferenceKernel(K::FillColor, 0, q, expected);
        if (!hasSrcAlpha && hasDstAlpha) ReferenceKernel(K::FillAlphaMap, 0, q, expected);
        ASSERT_EQ(pic.dstColor, expected.dstColor) << present << " t " << t;
        ASSERT_EQ(pic.dstAlpha, expected.dstAlpha) << present << " t " << t;
      }
    }
  }
}

}  // namespace
