#include "BlitKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "PixelColor.h"

namespace {

// Where the walk through the source starts and how it steps: per target pixel and per target
// row, in stored pixels. Derived from the stored pixel of the transformed point (X, Y):
//   None (X, Y)   Rotate90 (Y, R-1-X)   Rotate180 (S-1-X, R-1-Y)
//   Rotate270 (S-1-Y, X)   MirrorX (S-1-X, Y)   MirrorY (X, R-1-Y)
struct SourceWalk {
  ptrdiff_t start;
  ptrdiff_t pixelStep;
  ptrdiff_t rowStep;
};

template <int T>
SourceWalk WalkOf(const BlitParameters& p) {
  const ptrdiff_t s = p.srcStride;
  const ptrdiff_t r = p.srcRows;
  const ptrdiff_t x = p.srcX;
  const ptrdiff_t y = p.srcY;
  switch (T) {
    case 1:
      return {(r - 1 - x) * s + y, -s, 1};
    case 2:
      return {(r - 1 - y) * s + (s - 1 - x), -1, -s};
    case 3:
      return {x * s + (s - 1 - y), s, -1};
    case 4:
      return {y * s + (s - 1 - x), -1, s};
    case 5:
      return {(r - 1 - y) * s + x, 1, -s};
    default:
      return {y * s + x, 1, s};
  }
}

// The per-pixel operations; s and d are indexes into the source and target arrays.
struct CopyColorOp {
  const uint16_t* src;
  uint16_t* dst;
  explicit CopyColorOp(const BlitParameters& p) : src(p.srcColor), dst(p.dstColor) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const { dst[d] = src[s]; }
};

struct CopyColorModulatedOp {
  const uint16_t* src;
  uint16_t* dst;
  uint16_t color;
  explicit CopyColorModulatedOp(const BlitParameters& p)
      : src(p.srcColor), dst(p.dstColor), color(p.color) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const { dst[d] = ModulateColor(src[s], color); }
};

const int kPiece = 8;

// The stored values of the next kPiece target pixels of a walk, into a local array.
template <int T, class Pixel>
inline void ReadPiece(const Pixel* from, ptrdiff_t s, ptrdiff_t step, Pixel* to) {
  if (T == 0 || T == 5) {
    std::memcpy(to, from + s, kPiece * sizeof(Pixel));
    return;
  }
  for (int k = 0; k < kPiece; k++) {
    to[k] = from[s + k * step];
  }
}

// The alpha-map kinds: the colour laid over the target (the source's, modulated or not, or
// the record's colour for a mask) and the effective alpha of a source alpha p, for one pixel
// and for a piece of kPiece pixels.
struct PlainSource {
  const uint16_t* src;
  explicit PlainSource(const BlitParameters& p) : src(p.srcColor) {}
  uint16_t operator()(ptrdiff_t s) const { return src[s]; }
  template <int T>
  void Piece(ptrdiff_t s, ptrdiff_t step, uint16_t* colors) const {
    ReadPiece<T>(src, s, step, colors);
  }
};

struct ModulatedSource {
  const uint16_t* src;
  uint16_t color;
  explicit ModulatedSource(const BlitParameters& p) : src(p.srcColor), color(p.color) {}
  uint16_t operator()(ptrdiff_t s) const { return ModulateColor(src[s], color); }
  template <int T>
  void Piece(ptrdiff_t s, ptrdiff_t step, uint16_t* colors) const {
    ReadPiece<T>(src, s, step, colors);
    for (int k = 0; k < kPiece; k++) {
      colors[k] = ModulateColor(colors[k], color);
    }
  }
};

struct MaskSource {
  uint16_t color;
  explicit MaskSource(const BlitParameters& p) : color(p.color) {}
  uint16_t operator()(ptrdiff_t) const { return color; }
  template <int T>
  void Piece(ptrdiff_t, ptrdiff_t, uint16_t* colors) const {
    for (int k = 0; k < kPiece; k++) {
      colors[k] = color;
    }
  }
};

struct MapAlpha {
  explicit MapAlpha(const BlitParameters&) {}
  uint16_t operator()(uint16_t p) const { return p; }
};

// (p * alpha) >> 8 stays below 2^16 before the shift.
struct ScaledMapAlpha {
  uint16_t alpha;
  explicit ScaledMapAlpha(const BlitParameters& p) : alpha(p.alpha) {}
  uint16_t operator()(uint16_t p) const { return static_cast<uint16_t>(p * alpha) >> 8; }
};

// Each of the kPiece colours whose alpha is 255 replaces the target's pixel, each whose alpha
// is 0 keeps it; every alpha is one of the two.
inline void KeepOrReplacePiece(const uint8_t* alphas, const uint16_t* colors, uint16_t* to) {
  static_assert(kPiece == 8, "a piece fills one SSE2 register");
#if defined(__SSE2__)
  const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alphas));
  const __m128i take = _mm_unpacklo_epi8(a, a);  // 0 or 255 twice over: a 16-bit mask
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                   _mm_or_si128(_mm_and_si128(take, c), _mm_andnot_si128(take, d)));
#else
  for (int k = 0; k < kPiece; k++) {
    if (alphas[k]) {
      to[k] = colors[k];
    }
  }
#endif
}

// Whether each of the eight alphas packed in a word is 0 or 255: the word equals its top bits
// spread over their bytes.
inline bool OnlyClearOrOpaque(uint64_t alphas) {
  const uint64_t top = alphas & 0x8080808080808080ull;
  return alphas == (top >> 7) * 0xFF;
}

// The alpha-map kernels go through each row kPiece pixels at a time. While 255 stays opaque
// under the global alpha, a piece whose source alphas are each 0 or 255 keeps or replaces its
// pixels through a mask, whichever of the two they are: a sprite's clear, opaque and edge
// pieces come in no order a branch could guess, and a wrong guess costs more than the mask.
// Otherwise a piece whose alphas are all 0 leaves the target as it is. The others are mixed as
// a whole piece. What is left of a row goes pixel by pixel, and so does a picture drawn onto
// itself, where a piece would read pixels that the same draw has already written.
template <class Source, class Alpha, int T>
void AlphaMapKernel(const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0) {
    return;
  }
  const SourceWalk walk = WalkOf<T>(p);
  const Source source(p);
  const Alpha alpha(p);
  const uint8_t* srcAlpha = p.srcAlpha;
  uint16_t* dst = p.dstColor;
  const ptrdiff_t step = walk.pixelStep;
  const int32_t width = p.width;
  const bool opaqueFull = alpha(255) > 252;
  const int32_t pieces = p.srcColor == p.dstColor ? 0 : width / kPiece;
  ptrdiff_t srcRow = walk.start;
  ptrdiff_t dstRow = static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  for (int32_t i = 0; i < p.height; i++) {
    ptrdiff_t s = srcRow;
    ptrdiff_t d = dstRow;
    for (int32_t piece = 0; piece < pieces; piece++) {
      uint8_t alphas[kPiece];
      ReadPiece<T>(srcAlpha, s, step, alphas);
      uint64_t all;
      std::memcpy(&all, alphas, sizeof(all));
      if (all == 0 && !opaqueFull) {
        // the target stays as it is
      } else if (opaqueFull && OnlyClearOrOpaque(all)) {
        uint16_t colors[kPiece];
        source.template Piece<T>(s, step, colors);
        KeepOrReplacePiece(alphas, colors, dst + d);
      } else {
        uint16_t colors[kPiece];
        source.template Piece<T>(s, step, colors);
        uint16_t old[kPiece];
        std::memcpy(old, dst + d, sizeof(old));
        for (int k = 0; k < kPiece; k++) {
          colors[k] = LayColor(colors[k], old[k], alpha(alphas[k]));
        }
        std::memcpy(dst + d, colors, sizeof(colors));
      }
      s += kPiece * step;
      d += kPiece;
    }
    for (int32_t j = pieces * kPiece; j < width; j++) {
      const uint16_t a = alpha(srcAlpha[s]);
      if (a > 2) {
        const uint16_t c = source(s);
        dst[d] = a > 252 ? c : MixColor(c, dst[d], a);
      }
      s += step;
      d++;
    }
    srcRow += walk.rowStep;
    dstRow += p.dstStride;
  }
}

// The alpha merges apply no threshold.
struct MergeAlphaMapOp {
  const uint8_t* srcAlpha;
  uint8_t* dstAlpha;
  explicit MergeAlphaMapOp(const BlitParameters& p) : srcAlpha(p.srcAlpha), dstAlpha(p.dstAlpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    if (srcAlpha[s] > dstAlpha[d]) {
      dstAlpha[d] = srcAlpha[s];
    }
  }
};

struct MergeAlphaMapGlobalOp {
  const uint8_t* srcAlpha;
  uint8_t* dstAlpha;
  uint32_t alpha;
  explicit MergeAlphaMapGlobalOp(const BlitParameters& p)
      : srcAlpha(p.srcAlpha), dstAlpha(p.dstAlpha), alpha(p.alpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    const uint32_t a = (srcAlpha[s] * alpha) >> 8;
    if (a > dstAlpha[d]) {
      dstAlpha[d] = static_cast<uint8_t>(a);
    }
  }
};

struct CopyAlphaMapOp {
  const uint8_t* srcAlpha;
  uint8_t* dstAlpha;
  explicit CopyAlphaMapOp(const BlitParameters& p) : srcAlpha(p.srcAlpha), dstAlpha(p.dstAlpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const { dstAlpha[d] = srcAlpha[s]; }
};

template <class Op, int T>
void TransformingKernel(const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0) {
    return;
  }
  const SourceWalk walk = WalkOf<T>(p);
  const Op op(p);
  ptrdiff_t srcRow = walk.start;
  ptrdiff_t dstRow = static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  for (int32_t i = 0; i < p.height; i++) {
    ptrdiff_t s = srcRow;
    ptrdiff_t d = dstRow;
    for (int32_t j = 0; j < p.width; j++) {
      op(s, d);
      s += walk.pixelStep;
      d++;
    }
    srcRow += walk.rowStep;
    dstRow += p.dstStride;
  }
}

// The mix of a global-alpha blend for pixels whose alpha neither keeps the target nor writes
// the source.
template <class Source>
struct GlobalMixOp {
  Source source;
  uint16_t* dst;
  MixWeights weights;
  explicit GlobalMixOp(const BlitParameters& p) : source(p), dst(p.dstColor), weights(p.alpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const { dst[d] = MixColor(source(s), dst[d], weights); }
};

// The global-alpha blends: the alpha decides once for the whole draw, up to 2 keeping the
// target and from 253 on writing the source as OpaqueOp does; any other alpha mixes every
// pixel with weights made once (a loop the compiler turns into SSE2 16-bit lanes).
template <class Source, class OpaqueOp, int T>
void GlobalBlendKernel(const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0 || p.alpha <= 2) {
    return;
  }
  if (p.alpha >= 253) {
    TransformingKernel<OpaqueOp, T>(p);
    return;
  }
  TransformingKernel<GlobalMixOp<Source>, T>(p);
}

// The plain copies under None and MirrorY move whole rows (a picture may be copied onto
// itself, so the moves allow overlap).
template <class Pixel, int T>
void MoveRows(const Pixel* src, Pixel* dst, const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0) {
    return;
  }
  const size_t rowBytes = static_cast<size_t>(p.width) * sizeof(Pixel);
  const Pixel* from = src + static_cast<ptrdiff_t>(p.srcY) * p.srcStride + p.srcX;
  Pixel* to = dst + static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  if (T == 0) {
    if (p.srcStride == p.width && p.dstStride == p.width) {
      std::memmove(to, from, rowBytes * static_cast<size_t>(p.height));
      return;
    }
    for (int32_t i = 0; i < p.height; i++) {
      std::memmove(to, from, rowBytes);
      from += p.srcStride;
      to += p.dstStride;
    }
    return;
  }
  // MirrorY: the target's rows from the bottom up take the source's rows from the top down.
  from =
      src + static_cast<ptrdiff_t>(p.srcRows - 1 - p.srcY - (p.height - 1)) * p.srcStride + p.srcX;
  to += static_cast<ptrdiff_t>(p.height - 1) * p.dstStride;
  for (int32_t i = 0; i < p.height; i++) {
    std::memmove(to, from, rowBytes);
    from += p.srcStride;
    to -= p.dstStride;
  }
}

template <int T>
void CopyColorRows(const BlitParameters& p) {
  MoveRows<uint16_t, T>(p.srcColor, p.dstColor, p);
}

template <int T>
void CopyAlphaMapRows(const BlitParameters& p) {
  MoveRows<uint8_t, T>(p.srcAlpha, p.dstAlpha, p);
}

void FillColorKernel(const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0) {
    return;
  }
  // Copies of the fields: the target's stores could otherwise change them for all the compiler
  // knows, and it would read them again for every pixel.
  const uint16_t color = p.color;
  const int32_t width = p.width;
  uint16_t* row = p.dstColor + static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  for (int32_t i = 0; i < p.height; i++) {
    std::fill(row, row + width, color);
    row += p.dstStride;
  }
}

void BlendFillColorKernel(const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0) {
    return;
  }
  const uint32_t alpha = p.alpha;
  if (alpha <= 2) {
    return;
  }
  if (alpha >= 253) {
    FillColorKernel(p);
    return;
  }
  const uint16_t color = p.color;
  const MixWeights weights(static_cast<uint16_t>(alpha));
  const int32_t width = p.width;
  uint16_t* row = p.dstColor + static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  for (int32_t i = 0; i < p.height; i++) {
    for (int32_t j = 0; j < width; j++) {
      row[j] = MixColor(color, row[j], weights);
    }
    row += p.dstStride;
  }
}

void FillAlphaMapKernel(const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0) {
    return;
  }
  uint8_t* row = p.dstAlpha + static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  if (p.width == p.dstStride) {
    std::memset(row, p.alpha, static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    return;
  }
  for (int32_t i = 0; i < p.height; i++) {
    std::memset(row, p.alpha, static_cast<size_t>(p.width));
    row += p.dstStride;
  }
}

void RaiseAlphaMapKernel(const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0) {
    return;
  }
  const uint8_t alpha = p.alpha;
  const int32_t width = p.width;
  uint8_t* row = p.dstAlpha + static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  for (int32_t i = 0; i < p.height; i++) {
    for (int32_t j = 0; j < width; j++) {
      row[j] = row[j] < alpha ? alpha : row[j];
    }
    row += p.dstStride;
  }
}

#define ZELMO_SIX_KERNELS(op)                                                           \
  {                                                                                     \
    TransformingKernel<op, 0>, TransformingKernel<op, 1>, TransformingKernel<op, 2>,    \
        TransformingKernel<op, 3>, TransformingKernel<op, 4>, TransformingKernel<op, 5> \
  }

#define ZELMO_SIX_GLOBAL_BLEND_KERNELS(source, opaque)                              \
  {                                                                                 \
    GlobalBlendKernel<source, opaque, 0>, GlobalBlendKernel<source, opaque, 1>,     \
        GlobalBlendKernel<source, opaque, 2>, GlobalBlendKernel<source, opaque, 3>, \
        GlobalBlendKernel<source, opaque, 4>, GlobalBlendKernel<source, opaque, 5>  \
  }

#define ZELMO_SIX_ALPHA_MAP_KERNELS(source, alpha)                          \
  {                                                                         \
    AlphaMapKernel<source, alpha, 0>, AlphaMapKernel<source, alpha, 1>,     \
        AlphaMapKernel<source, alpha, 2>, AlphaMapKernel<source, alpha, 3>, \
        AlphaMapKernel<source, alpha, 4>, AlphaMapKernel<source, alpha, 5>  \
  }

const int kTransformingKinds = 13;

// Rows in the order of BlitKernelKind, columns in the order of Transformation.
const BlitKernel kTransformingKernels[kTransformingKinds][6] = {
    {CopyColorRows<0>, TransformingKernel<CopyColorOp, 1>, TransformingKernel<CopyColorOp, 2>,
     TransformingKernel<CopyColorOp, 3>, TransformingKernel<CopyColorOp, 4>, CopyColorRows<5>},
    ZELMO_SIX_KERNELS(CopyColorModulatedOp),
    ZELMO_SIX_GLOBAL_BLEND_KERNELS(PlainSource, CopyColorOp),
    ZELMO_SIX_GLOBAL_BLEND_KERNELS(ModulatedSource, CopyColorModulatedOp),
    ZELMO_SIX_ALPHA_MAP_KERNELS(PlainSource, MapAlpha),
    ZELMO_SIX_ALPHA_MAP_KERNELS(ModulatedSource, MapAlpha),
    ZELMO_SIX_ALPHA_MAP_KERNELS(PlainSource, ScaledMapAlpha),
    ZELMO_SIX_ALPHA_MAP_KERNELS(ModulatedSource, ScaledMapAlpha),
    ZELMO_SIX_ALPHA_MAP_KERNELS(MaskSource, MapAlpha),
    ZELMO_SIX_ALPHA_MAP_KERNELS(MaskSource, ScaledMapAlpha),
    ZELMO_SIX_KERNELS(MergeAlphaMapOp),
    ZELMO_SIX_KERNELS(MergeAlphaMapGlobalOp),
    {CopyAlphaMapRows<0>, TransformingKernel<CopyAlphaMapOp, 1>,
     TransformingKernel<CopyAlphaMapOp, 2>, TransformingKernel<CopyAlphaMapOp, 3>,
     TransformingKernel<CopyAlphaMapOp, 4>, CopyAlphaMapRows<5>},
};

#undef ZELMO_SIX_KERNELS
#undef ZELMO_SIX_GLOBAL_BLEND_KERNELS
#undef ZELMO_SIX_ALPHA_MAP_KERNELS

void Run(BlitKernelKind kind, Transformation t, const BlitParameters& p) {
  const BlitKernel kernel = GetBlitKernel(kind, t);
  if (kernel) {
    kernel(p);
  }
}

}  // namespace

BlitKernel GetBlitKernel(BlitKernelKind kind, Transformation t) {
  switch (kind) {
    case BlitKernelKind::FillColor:
      return FillColorKernel;
    case BlitKernelKind::BlendFillColor:
      return BlendFillColorKernel;
    case BlitKernelKind::FillAlphaMap:
      return FillAlphaMapKernel;
    case BlitKernelKind::RaiseAlphaMap:
      return RaiseAlphaMapKernel;
    default:
      break;
  }
  const int row = static_cast<int>(kind);
  const int32_t column = static_cast<int32_t>(t);
  if (row < 0 || row >= kTransformingKinds || column < 0 || column > 5) {
    return nullptr;
  }
  return kTransformingKernels[row][column];
}

void SelectBlitKernels(const BlitParameters& p, Transformation t) {
  const bool plain = p.color == 0xFFFF;
  const bool opaque = p.alpha == 255;
  if (p.dstColor) {
    if (p.srcColor && p.srcAlpha) {
      Run(plain ? (opaque ? BlitKernelKind::BlendAlphaMap : BlitKernelKind::BlendAlphaMapGlobal)
                : (opaque ? BlitKernelKind::BlendAlphaMapModulated
                          : BlitKernelKind::BlendAlphaMapGlobalModulated),
          t, p);
    } else if (p.srcColor) {
      Run(plain ? (opaque ? BlitKernelKind::CopyColor : BlitKernelKind::BlendGlobal)
                : (opaque ? BlitKernelKind::CopyColorModulated
                          : BlitKernelKind::BlendGlobalModulated),
          t, p);
    } else if (p.srcAlpha) {
      Run(opaque ? BlitKernelKind::DrawMask : BlitKernelKind::DrawMaskGlobal, t, p);
    } else {
      Run(opaque ? BlitKernelKind::FillColor : BlitKernelKind::BlendFillColor, t, p);
    }
  }
  if (p.dstAlpha) {
    if (p.srcAlpha) {
      Run(opaque ? BlitKernelKind::MergeAlphaMap : BlitKernelKind::MergeAlphaMapGlobal, t, p);
    } else {
      Run(opaque ? BlitKernelKind::FillAlphaMap : BlitKernelKind::RaiseAlphaMap, t, p);
    }
  }
}

void SelectCopyKernels(const BlitParameters& parameters, Transformation t) {
  BlitParameters p = parameters;
  p.alpha = 255;
  if (p.srcColor && p.dstColor) {
    Run(p.color == 0xFFFF ? BlitKernelKind::CopyColor : BlitKernelKind::CopyColorModulated, t, p);
  }
  if (p.srcAlpha && p.dstAlpha) {
    Run(BlitKernelKind::CopyAlphaMap, t, p);
  }
  if (!p.srcColor && p.dstColor) {
    Run(BlitKernelKind::FillColor, t, p);
  }
  if (!p.srcAlpha && p.dstAlpha) {
    Run(BlitKernelKind::FillAlphaMap, t, p);
  }
}
