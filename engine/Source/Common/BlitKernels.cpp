#include "BlitKernels.h"

#include <cstddef>
#include <cstring>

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

struct BlendGlobalOp {
  const uint16_t* src;
  uint16_t* dst;
  uint32_t alpha;
  explicit BlendGlobalOp(const BlitParameters& p)
      : src(p.srcColor), dst(p.dstColor), alpha(p.alpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const { dst[d] = BlendColor(src[s], dst[d], alpha); }
};

struct BlendGlobalModulatedOp {
  const uint16_t* src;
  uint16_t* dst;
  uint16_t color;
  uint32_t alpha;
  explicit BlendGlobalModulatedOp(const BlitParameters& p)
      : src(p.srcColor), dst(p.dstColor), color(p.color), alpha(p.alpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    dst[d] = BlendColor(ModulateColor(src[s], color), dst[d], alpha);
  }
};

// The alpha-map blends: the effective alpha decides first, so clear and opaque pixels skip
// the multiplications.
struct BlendAlphaMapOp {
  const uint16_t* src;
  const uint8_t* srcAlpha;
  uint16_t* dst;
  explicit BlendAlphaMapOp(const BlitParameters& p)
      : src(p.srcColor), srcAlpha(p.srcAlpha), dst(p.dstColor) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    const uint32_t a = srcAlpha[s];
    if (a > 252) {
      dst[d] = src[s];
    } else if (a > 2) {
      dst[d] = BlendColor(src[s], dst[d], a);
    }
  }
};

struct BlendAlphaMapModulatedOp {
  const uint16_t* src;
  const uint8_t* srcAlpha;
  uint16_t* dst;
  uint16_t color;
  explicit BlendAlphaMapModulatedOp(const BlitParameters& p)
      : src(p.srcColor), srcAlpha(p.srcAlpha), dst(p.dstColor), color(p.color) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    const uint32_t a = srcAlpha[s];
    if (a > 2) {
      const uint16_t m = ModulateColor(src[s], color);
      dst[d] = a > 252 ? m : BlendColor(m, dst[d], a);
    }
  }
};

struct BlendAlphaMapGlobalOp {
  const uint16_t* src;
  const uint8_t* srcAlpha;
  uint16_t* dst;
  uint32_t alpha;
  explicit BlendAlphaMapGlobalOp(const BlitParameters& p)
      : src(p.srcColor), srcAlpha(p.srcAlpha), dst(p.dstColor), alpha(p.alpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    const uint32_t a = (srcAlpha[s] * alpha) >> 8;
    if (a > 252) {
      dst[d] = src[s];
    } else if (a > 2) {
      dst[d] = BlendColor(src[s], dst[d], a);
    }
  }
};

struct BlendAlphaMapGlobalModulatedOp {
  const uint16_t* src;
  const uint8_t* srcAlpha;
  uint16_t* dst;
  uint16_t color;
  uint32_t alpha;
  explicit BlendAlphaMapGlobalModulatedOp(const BlitParameters& p)
      : src(p.srcColor), srcAlpha(p.srcAlpha), dst(p.dstColor), color(p.color), alpha(p.alpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    const uint32_t a = (srcAlpha[s] * alpha) >> 8;
    if (a > 2) {
      const uint16_t m = ModulateColor(src[s], color);
      dst[d] = a > 252 ? m : BlendColor(m, dst[d], a);
    }
  }
};

struct DrawMaskOp {
  const uint8_t* srcAlpha;
  uint16_t* dst;
  uint16_t color;
  explicit DrawMaskOp(const BlitParameters& p)
      : srcAlpha(p.srcAlpha), dst(p.dstColor), color(p.color) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    dst[d] = BlendColor(color, dst[d], srcAlpha[s]);
  }
};

struct DrawMaskGlobalOp {
  const uint8_t* srcAlpha;
  uint16_t* dst;
  uint16_t color;
  uint32_t alpha;
  explicit DrawMaskGlobalOp(const BlitParameters& p)
      : srcAlpha(p.srcAlpha), dst(p.dstColor), color(p.color), alpha(p.alpha) {}
  void operator()(ptrdiff_t s, ptrdiff_t d) const {
    dst[d] = BlendColor(color, dst[d], (srcAlpha[s] * alpha) >> 8);
  }
};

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
  uint16_t* row = p.dstColor + static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  for (int32_t i = 0; i < p.height; i++) {
    for (int32_t j = 0; j < p.width; j++) {
      row[j] = p.color;
    }
    row += p.dstStride;
  }
}

void BlendFillColorKernel(const BlitParameters& p) {
  if (p.width <= 0 || p.height <= 0) {
    return;
  }
  uint16_t* row = p.dstColor + static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  for (int32_t i = 0; i < p.height; i++) {
    for (int32_t j = 0; j < p.width; j++) {
      row[j] = BlendColor(p.color, row[j], p.alpha);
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
  uint8_t* row = p.dstAlpha + static_cast<ptrdiff_t>(p.dstY) * p.dstStride + p.dstX;
  for (int32_t i = 0; i < p.height; i++) {
    for (int32_t j = 0; j < p.width; j++) {
      if (row[j] < p.alpha) {
        row[j] = p.alpha;
      }
    }
    row += p.dstStride;
  }
}

#define ZELMO_SIX_KERNELS(op)                                                           \
  {                                                                                     \
    TransformingKernel<op, 0>, TransformingKernel<op, 1>, TransformingKernel<op, 2>,    \
        TransformingKernel<op, 3>, TransformingKernel<op, 4>, TransformingKernel<op, 5> \
  }

const int kTransformingKinds = 13;

// Rows in the order of BlitKernelKind, columns in the order of Transformation.
const BlitKernel kTransformingKernels[kTransformingKinds][6] = {
    {CopyColorRows<0>, TransformingKernel<CopyColorOp, 1>, TransformingKernel<CopyColorOp, 2>,
     TransformingKernel<CopyColorOp, 3>, TransformingKernel<CopyColorOp, 4>, CopyColorRows<5>},
    ZELMO_SIX_KERNELS(CopyColorModulatedOp),
    ZELMO_SIX_KERNELS(BlendGlobalOp),
    ZELMO_SIX_KERNELS(BlendGlobalModulatedOp),
    ZELMO_SIX_KERNELS(BlendAlphaMapOp),
    ZELMO_SIX_KERNELS(BlendAlphaMapModulatedOp),
    ZELMO_SIX_KERNELS(BlendAlphaMapGlobalOp),
    ZELMO_SIX_KERNELS(BlendAlphaMapGlobalModulatedOp),
    ZELMO_SIX_KERNELS(DrawMaskOp),
    ZELMO_SIX_KERNELS(DrawMaskGlobalOp),
    ZELMO_SIX_KERNELS(MergeAlphaMapOp),
    ZELMO_SIX_KERNELS(MergeAlphaMapGlobalOp),
    {CopyAlphaMapRows<0>, TransformingKernel<CopyAlphaMapOp, 1>,
     TransformingKernel<CopyAlphaMapOp, 2>, TransformingKernel<CopyAlphaMapOp, 3>,
     TransformingKernel<CopyAlphaMapOp, 4>, CopyAlphaMapRows<5>},
};

#undef ZELMO_SIX_KERNELS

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
