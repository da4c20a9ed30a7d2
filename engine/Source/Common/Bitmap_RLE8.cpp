/*
 * Keeps a picture as two run-length streams of palette indexes, one for opaque pixels and one for
 * pixels with their own alpha, and draws it straight from them. A picture comes from an image
 * conversion or from an asset, and either way the object then owns the streams and the palette.
 * Every blit and copy ends in Draw, which clips to the target, picks a plain or modulated palette
 * and lets WalkStream feed the visible groups to a small visitor struct that does the pixel work.
 * Pixel alpha lookups use the same walk with a window of one pixel. Both streams cover the same
 * stored rectangle, and index 255 in the colour stream means that the pixel is not opaque.
 */
#include "Bitmap_RLE8.h"

#include <cstddef>
#include <cstring>

#include "Asset.h"
#include "BitmapFile.h"
#include "ColorQuantization.h"
#include "PixelColor.h"
#include "SystemSeam.h"

namespace {

// Palettes get room for every value of a uint8_t index, whatever paletteCount says, so an index
// from a damaged stream still reads inside the array. Entries past the count are zeroed where the
// palettes are allocated.
const int kPaletteRoom = 256;

// Fixed int64_t parameters let callers mix int32_t and int64_t arguments, which std::max would
// refuse to deduce.
int64_t Max64(int64_t a, int64_t b) {
  return a > b ? a : b;
}

int64_t Min64(int64_t a, int64_t b) {
  return a < b ? a : b;
}

// Walks a stream of EntryBytes-byte entries over a dataWidth x dataHeight rectangle and hands
// the visible part of each group to the visitor: Run (target index, entry, count) or Literal
// (target index, first entry, count). Stored pixel (0, 0) is target index origin; rows are
// stride apart. Only stored columns column0 to column1 - 1 of rows row0 to row1 - 1 are
// visible. A group that passes the end of the stream or of its row ends the walk.
template <int EntryBytes, class Visitor>
void WalkStream(const uint8_t* stream, uint32_t size, int32_t dataWidth, int64_t column0,
                int64_t column1, int64_t row0, int64_t row1, int64_t origin, int64_t stride,
                Visitor& visitor) {
  // An empty window or a missing stream costs nothing, so Draw can walk both streams without
  // testing for them. The rows are not checked against the stored height here; callers must keep
  // row1 within it.
  if (!stream || column0 >= column1 || row0 >= row1) {
    return;
  }
  uint32_t position = 0;
  for (int64_t row = 0; row < row1; row++) {
    // Rows above the window still have to be decoded, because the stream holds no row starts: the
    // only way to find row 5 is to pass rows 0 to 4.
    const bool visible = row >= row0;
    const int64_t rowIndex = origin + row * stride;
    int32_t column = 0;
    while (column < dataWidth) {
      if (position >= size) {
        return;
      }
      // The top bit picks the kind of group and the low seven bits its length. With one-byte
      // entries and a row of 5, the bytes 03 07 82 01 02 are a run of three pixels of index 7,
      // then a literal of two pixels, 1 and 2, which fills the row.
      const uint8_t control = stream[position++];
      const bool literal = (control & 0x80) != 0;
      const int32_t count = literal ? (control & 0x7f) : control;
      // A run stores one entry for all its pixels, a literal one entry for each. A run of length 0
      // still takes its entry; as the control byte is always consumed, empty groups cannot loop
      // forever.
      const uint32_t bytes = literal ? static_cast<uint32_t>(count) * EntryBytes : EntryBytes;
      // position is at most size here, so the unsigned subtraction cannot wrap. The test comes
      // before any entry is handed out, so visitors may read all of theirs without checking.
      if (bytes > size - position || count > dataWidth - column) {
        return;
      }
      if (visible) {
        // Cuts the group to the window. A group at column 2 with 5 pixels and a window of columns
        // 4 to 5 gives first 4, end 6 and n 2; a literal then starts 2 entries further on, while a
        // run keeps its single entry.
        const int64_t first = Max64(column, column0);
        const int64_t end = Min64(column + count, column1);
        if (first < end) {
          const int32_t n = static_cast<int32_t>(end - first);
          if (literal) {
            visitor.Literal(static_cast<ptrdiff_t>(rowIndex + first),
                            stream + position + (first - column) * EntryBytes, n);
          } else {
            visitor.Run(static_cast<ptrdiff_t>(rowIndex + first), stream + position, n);
          }
        }
      }
      // Advances by the whole group, not the visible part, so that the next control byte is found
      // even when nothing was drawn.
      position += bytes;
      column += count;
    }
  }
}

// The entry of stored pixel (column, row), or null when the stream does not reach it.
template <int EntryBytes>
const uint8_t* FindEntry(const uint8_t* stream, uint32_t size, int32_t dataWidth, int64_t column,
                         int64_t row) {
  // The window is one pixel, so at most one call arrives and its entry pointer is the answer. The
  // target index is ignored, which is why origin and stride can be 0.
  struct Finder {
    const uint8_t* entry = nullptr;
    void Run(ptrdiff_t, const uint8_t* e, int32_t) { entry = e; }
    void Literal(ptrdiff_t, const uint8_t* e, int32_t) { entry = e; }
  } finder;
  // Each lookup decodes from the start of the stream, so its cost grows with the row asked for.
  WalkStream<EntryBytes>(stream, size, dataWidth, column, column + 1, row, row + 1, 0, 0, finder);
  return finder.entry;
}

// Colour-stream visitors. Translucent tells whether index 255 (not opaque) can occur.
template <bool Translucent>
struct OpaqueWrite {
  uint16_t* dst;
  const uint16_t* palette;
  void Run(ptrdiff_t d, const uint8_t* e, int32_t n) {
    // The pixels of a run share one index, so one test settles the whole run. With Translucent
    // false the test is compiled out and 255 is looked up like any other index.
    if (Translucent && *e == 255) {
      return;
    }
    const uint16_t c = palette[*e];
    for (int32_t k = 0; k < n; k++) dst[d + k] = c;
  }
  void Literal(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) {
      if (!Translucent || e[k] != 255) dst[d + k] = palette[e[k]];
    }
  }
};

// As OpaqueWrite, but mixes each colour into the target with the global alpha; used when that
// alpha is below 255.
template <bool Translucent>
struct OpaqueBlend {
  uint16_t* dst;
  const uint16_t* palette;
  uint32_t alpha;
  void Run(ptrdiff_t d, const uint8_t* e, int32_t n) {
    if (Translucent && *e == 255) {
      return;
    }
    const uint16_t c = palette[*e];
    for (int32_t k = 0; k < n; k++) dst[d + k] = BlendColor(c, dst[d + k], alpha);
  }
  void Literal(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) {
      if (!Translucent || e[k] != 255) dst[d + k] = BlendColor(palette[e[k]], dst[d + k], alpha);
    }
  }
};

// Carries no alpha: opaque pixels are multiplied in full at any global alpha that reaches Draw.
template <bool Translucent>
struct OpaqueMultiply {
  uint16_t* dst;
  const uint16_t* palette;
  void Run(ptrdiff_t d, const uint8_t* e, int32_t n) {
    if (Translucent && *e == 255) {
      return;
    }
    const uint16_t c = palette[*e];
    for (int32_t k = 0; k < n; k++) dst[d + k] = ModulateColor(dst[d + k], c);
  }
  void Literal(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) {
      if (!Translucent || e[k] != 255) dst[d + k] = ModulateColor(dst[d + k], palette[e[k]]);
    }
  }
};

// Copies write colour and alpha into whichever target arrays exist; an index of 255 is never
// an opaque pixel here, whatever the translucent flag says.
struct OpaqueCopy {
  uint16_t* dst;
  uint8_t* dstAlpha;
  const uint16_t* palette;
  void Pixel(ptrdiff_t d, uint8_t e) {
    if (e == 255) return;
    if (dst) dst[d] = palette[e];
    if (dstAlpha) dstAlpha[d] = 255;
  }
  void Run(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) Pixel(d + k, *e);
  }
  void Literal(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) Pixel(d + k, e[k]);
  }
};

// Alpha-stream visitors; entries are (alpha, index).
struct TranslucentBlend {
  uint16_t* dst;
  const uint16_t* palette;
  uint32_t alpha;
  void Pixel(ptrdiff_t d, const uint8_t* e) {
    if (e[0] == 0) return;
    // Scales the pixel's alpha by the global one: 128 with 128 gives 16384 >> 8 = 64. A global 255
    // is taken apart because the shift would lose a step, turning 255 into 254.
    const uint32_t a = alpha == 255 ? e[0] : (e[0] * alpha) >> 8;
    dst[d] = BlendColor(palette[e[1]], dst[d], a);
  }
  void Run(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) Pixel(d + k, e);
  }
  void Literal(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) Pixel(d + k, e + 2 * k);
  }
};

// Multiplying has no partial strength, so alpha only decides whether a pixel takes part.
struct TranslucentMultiply {
  uint16_t* dst;
  const uint16_t* palette;
  uint32_t alpha;
  void Pixel(ptrdiff_t d, const uint8_t* e) {
    // Drops pixels whose scaled alpha would come to 0 after the shift used in TranslucentBlend: 3
    // with a global 64 is 192, below 256, so the target stays as it was.
    if (e[0] == 0 || (alpha != 255 && e[0] * alpha < 256)) return;
    dst[d] = ModulateColor(dst[d], palette[e[1]]);
  }
  void Run(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) Pixel(d + k, e);
  }
  void Literal(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) Pixel(d + k, e + 2 * k);
  }
};

// Stores the pixel's own alpha beside its colour instead of mixing. Pixels of alpha 0 leave both
// target arrays untouched, so a copy does not erase what lies under the holes.
struct TranslucentCopy {
  uint16_t* dst;
  uint8_t* dstAlpha;
  const uint16_t* palette;
  void Pixel(ptrdiff_t d, const uint8_t* e) {
    if (e[0] == 0) return;
    if (dst) dst[d] = palette[e[1]];
    if (dstAlpha) dstAlpha[d] = e[0];
  }
  void Run(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) Pixel(d + k, e);
  }
  void Literal(ptrdiff_t d, const uint8_t* e, int32_t n) {
    for (int32_t k = 0; k < n; k++) Pixel(d + k, e + 2 * k);
  }
};

}  // namespace

// Null pointers and zero sizes are a valid empty bitmap: Draw returns at once and Release has
// nothing to free. The other constructors delegate here for that reason.
Bitmap_RLE8::Bitmap_RLE8()
    : translucent(0),
      rleOffsetX(0),
      rleOffsetY(0),
      rleDataWidth(0),
      rleDataHeight(0),
      rleWidth(0),
      rleHeight(0),
      colorStreamSize(0),
      colorStream(nullptr),
      alphaStreamSize(0),
      alphaStream(nullptr),
      paletteCount(0),
      palette(nullptr),
      modulatedPalette(nullptr),
      currentPalette(nullptr) {}

Bitmap_RLE8::Bitmap_RLE8(const Image& image, bool dither) : Bitmap_RLE8() {
  RLE8Conversion conversion;
  ConvertToRLE8(image, conversion, dither);
  // With no colours the palette stays null, and Draw then draws nothing.
  if (conversion.paletteCount > 0) {
    palette = static_cast<uint16_t*>(SystemSeam::Allocate(kPaletteRoom, sizeof(uint16_t)));
    // The sizes and streams are taken over further down, so without a palette the bitmap stays
    // empty, 0 by 0.
    if (!palette) {
      return;
    }
    std::memset(palette, 0, kPaletteRoom * sizeof(uint16_t));
    std::memcpy(palette, conversion.palette,
                static_cast<size_t>(conversion.paletteCount) * sizeof(uint16_t));
    paletteCount = static_cast<uint8_t>(conversion.paletteCount);
    currentPalette = palette;
  }
  rleWidth = conversion.width;
  rleHeight = conversion.height;
  rleOffsetX = conversion.dataOffsetX;
  rleOffsetY = conversion.dataOffsetY;
  rleDataWidth = conversion.dataWidth;
  rleDataHeight = conversion.dataHeight;
  translucent = conversion.transparent ? 1 : 0;
  colorStreamSize = conversion.colorStreamSize;
  colorStream = conversion.colorStream;
  alphaStreamSize = conversion.alphaStreamSize;
  alphaStream = conversion.alphaStream;
  // The streams now belong to this bitmap and are freed in Release; clearing the conversion's
  // pointers leaves them one owner.
  conversion.colorStream = nullptr;
  conversion.alphaStream = nullptr;
}

// The pointers must be null before Load, since ReadData starts with Release, which frees what they
// hold.
Bitmap_RLE8::Bitmap_RLE8(Asset& asset) : Bitmap_RLE8() {
  Load(asset);
}

StringId Bitmap_RLE8::GetType() {
  static const StringId type("Bitmap_RLE8");
  return type;
}

Bitmap_RLE8::~Bitmap_RLE8() {
  Release();
}

// Used by the destructor and before each read, so it resets every field as well as freeing the
// memory. currentPalette is cleared but not freed, as it only points at one of the two palettes.
void Bitmap_RLE8::Release() {
  SystemSeam::Free(colorStream);
  SystemSeam::Free(alphaStream);
  SystemSeam::Free(palette);
  SystemSeam::Free(modulatedPalette);
  colorStream = nullptr;
  alphaStream = nullptr;
  palette = nullptr;
  modulatedPalette = nullptr;
  currentPalette = nullptr;
  colorStreamSize = 0;
  alphaStreamSize = 0;
  paletteCount = 0;
  translucent = 0;
  rleOffsetX = rleOffsetY = 0;
  rleDataWidth = rleDataHeight = 0;
  rleWidth = rleHeight = 0;
}

int32_t Bitmap_RLE8::GetDataWidth() {
  return rleDataWidth;
}

int32_t Bitmap_RLE8::GetDataHeight() {
  return rleDataHeight;
}

int32_t Bitmap_RLE8::GetDataOffsetX() {
  return rleOffsetX;
}

int32_t Bitmap_RLE8::GetDataOffsetY() {
  return rleOffsetY;
}

// The streams cannot be painted into: this and the fill, set and blend calls below do nothing.
void Bitmap_RLE8::Clear() {}

void Bitmap_RLE8::Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color,
                       uint8_t alpha) {}

void Bitmap_RLE8::Fill(uint16_t color, uint8_t alpha) {}

// A quarter turn swaps the sides: a 40 x 20 picture reports 20 x 40. These are the logical sizes,
// which can be larger than the stored rectangle.
int32_t Bitmap_RLE8::GetWidth(Transformation t) {
  return t == Transformation::Rotate90 || t == Transformation::Rotate270 ? rleHeight : rleWidth;
}

int32_t Bitmap_RLE8::GetHeight(Transformation t) {
  return t == Transformation::Rotate90 || t == Transformation::Rotate270 ? rleWidth : rleHeight;
}

uint16_t Bitmap_RLE8::GetPixelColor(int32_t x, int32_t y, Transformation t) {
  return 0;
}

uint8_t Bitmap_RLE8::GetPixelAlpha(int32_t x, int32_t y, Transformation t) {
  if (x < 0 || y < 0 || x >= GetWidth(t) || y >= GetHeight(t)) {
    return 0;
  }
  int64_t column = x;
  int64_t row = y;
  // Turns the point into one of the untransformed picture, and the offsets then turn that into a
  // stored pixel. Points outside the stored rectangle have no data and count as alpha 0.
  TransformPoint(t, rleWidth, rleHeight, &column, &row);
  column -= rleOffsetX;
  row -= rleOffsetY;
  if (column < 0 || row < 0 || column >= rleDataWidth || row >= rleDataHeight) {
    return 0;
  }
  const uint8_t* entry = FindEntry<1>(colorStream, colorStreamSize, rleDataWidth, column, row);
  if (!entry) {
    return 0;
  }
  // Any index but 255 is an opaque pixel. For 255 the alpha stream is asked, and a pixel it does
  // not reach is 0.
  if (*entry != 255) {
    return 255;
  }
  entry = FindEntry<2>(alphaStream, alphaStreamSize, rleDataWidth, column, row);
  return entry ? entry[0] : 0;
}

void Bitmap_RLE8::SetPixelColor(int32_t x, int32_t y, uint16_t color, Transformation t) {}

void Bitmap_RLE8::SetPixelAlpha(int32_t x, int32_t y, uint8_t alpha, Transformation t) {}

void Bitmap_RLE8::BlendPixel(int32_t x, int32_t y, uint16_t color, uint8_t alpha,
                             Transformation t) {}

// Modulates the palette once per draw instead of each pixel. It must run before every draw, as
// currentPalette otherwise keeps the choice of the draw before.
void Bitmap_RLE8::PreparePalette(uint16_t color) {
  if (color == 0xFFFF || !palette) {
    currentPalette = palette;
    return;
  }
  // Allocated at the first modulated draw and kept until Release. Without the memory the picture
  // is drawn in its plain colours.
  if (!modulatedPalette) {
    modulatedPalette = static_cast<uint16_t*>(SystemSeam::Allocate(kPaletteRoom, sizeof(uint16_t)));
    if (!modulatedPalette) {
      currentPalette = palette;
      return;
    }
    std::memset(modulatedPalette, 0, kPaletteRoom * sizeof(uint16_t));
  }
  for (int i = 0; i < paletteCount; i++) {
    modulatedPalette[i] = ModulateColor(palette[i], color);
  }
  currentPalette = modulatedPalette;
}

// left and top are where stored pixel (0, 0) lands in the target, which may be outside it. The
// window is in target coordinates with right and bottom included.
void Bitmap_RLE8::Draw(Mode mode, Bitmap* target, int64_t left, int64_t top, int64_t windowLeft,
                       int64_t windowTop, int64_t windowRight, int64_t windowBottom, uint16_t color,
                       uint8_t alpha) {
  if (!colorStream && !alphaStream) {
    return;
  }
  if (!palette || !IsDrawingTarget(target)) {
    return;
  }
  uint16_t* dst = target->GetColorData();
  // Only a copy writes target alpha. For the other modes dstAlpha is null, so the test below
  // guarantees them a colour array; a copy may go on with either array alone.
  uint8_t* dstAlpha = mode == kCopy ? target->GetAlphaData() : nullptr;
  if (!dst && !dstAlpha) {
    return;
  }
  const int64_t targetWidth = target->GetWidth(Transformation::None);
  const int64_t targetHeight = target->GetHeight(Transformation::None);
  windowLeft = Max64(windowLeft, 0);
  windowTop = Max64(windowTop, 0);
  windowRight = Min64(windowRight, targetWidth - 1);
  windowBottom = Min64(windowBottom, targetHeight - 1);
  // The stored columns and rows that land inside the window.
  const int64_t column0 = Max64(0, windowLeft - left);
  // The window's right edge is included but column1 is not, hence the + 1. With left -10, a target
  // 100 wide and 50 stored columns, column0 is 10 and column1 is the smaller of 50 and 110.
  const int64_t column1 = Min64(rleDataWidth, windowRight - left + 1);
  const int64_t row0 = Max64(0, windowTop - top);
  const int64_t row1 = Min64(rleDataHeight, windowBottom - top + 1);
  if (column0 >= column1 || row0 >= row1) {
    return;
  }
  // Done after the clipping, so a picture wholly outside the target costs no palette work.
  PreparePalette(color);
  // Indexes are only formed for visible pixels, which lie inside the target.
  const int64_t stride = targetWidth;
  // May be negative. With left -10, top -2 and a target 100 wide it is -210, and the first visible
  // stored pixel, column 10 of row 2, gets index -210 + 200 + 10 = 0.
  const int64_t origin = top * targetWidth + left;
  const uint16_t* pal = currentPalette;
  const int32_t dw = rleDataWidth;

  switch (mode) {
    case kBlend: {
      // At full alpha opaque pixels are stored without reading the target. The translucent flag
      // picks the visitor that tests for 255, so pictures without such pixels skip that test.
      if (alpha == 255) {
        if (translucent) {
          OpaqueWrite<true> v{dst, pal};
          WalkStream<1>(colorStream, colorStreamSize, dw, column0, column1, row0, row1, origin,
                        stride, v);
        } else {
          OpaqueWrite<false> v{dst, pal};
          WalkStream<1>(colorStream, colorStreamSize, dw, column0, column1, row0, row1, origin,
                        stride, v);
        }
      } else if (translucent) {
        OpaqueBlend<true> v{dst, pal, alpha};
        WalkStream<1>(colorStream, colorStreamSize, dw, column0, column1, row0, row1, origin,
                      stride, v);
      } else {
        OpaqueBlend<false> v{dst, pal, alpha};
        WalkStream<1>(colorStream, colorStreamSize, dw, column0, column1, row0, row1, origin,
                      stride, v);
      }
      // The alpha stream fills in the pixels that the colour stream marks with 255. It is walked
      // whatever the flag says, and a null stream ends at once.
      TranslucentBlend v{dst, pal, alpha};
      WalkStream<2>(alphaStream, alphaStreamSize, dw, column0, column1, row0, row1, origin, stride,
                    v);
      break;
    }
    case kMultiply: {
      if (translucent) {
        OpaqueMultiply<true> v{dst, pal};
        WalkStream<1>(colorStream, colorStreamSize, dw, column0, column1, row0, row1, origin,
                      stride, v);
      } else {
        OpaqueMultiply<false> v{dst, pal};
        WalkStream<1>(colorStream, colorStreamSize, dw, column0, column1, row0, row1, origin,
                      stride, v);
      }
      TranslucentMultiply v{dst, pal, alpha};
      WalkStream<2>(alphaStream, alphaStreamSize, dw, column0, column1, row0, row1, origin, stride,
                    v);
      break;
    }
    case kCopy: {
      OpaqueCopy opaque{dst, dstAlpha, pal};
      WalkStream<1>(colorStream, colorStreamSize, dw, column0, column1, row0, row1, origin, stride,
                    opaque);
      TranslucentCopy v{dst, dstAlpha, pal};
      WalkStream<2>(alphaStream, alphaStreamSize, dw, column0, column1, row0, row1, origin, stride,
                    v);
      break;
    }
  }
}

// x1 to x2 and y1 to y2 are stored columns and rows, both ends included; the transformation is not
// used. With x 100, rleOffsetX 5 and columns 10 to 19, placedX is 105, left is 95 and the window
// is 105 to 114, which shows exactly those columns.
void Bitmap_RLE8::Blit(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                       int32_t y, uint16_t color, uint8_t alpha, Transformation t, bool multiply) {
  if (alpha == 0) {
    return;
  }
  // Widened before adding, so coordinates near the int32_t limits cannot overflow.
  const int64_t placedX = static_cast<int64_t>(x) + rleOffsetX;
  const int64_t placedY = static_cast<int64_t>(y) + rleOffsetY;
  Draw(multiply ? kMultiply : kBlend, target, placedX - x1, placedY - y1, placedX, placedY,
       placedX + (static_cast<int64_t>(x2) - x1), placedY + (static_cast<int64_t>(y2) - y1), color,
       alpha);
}

void Bitmap_RLE8::Blit(Bitmap* target, int32_t x, int32_t y, uint16_t color, uint8_t alpha,
                       Transformation t, bool multiply) {
  if (alpha == 0) {
    return;
  }
  // The widest int32_t window leaves the clipping to the target's own edges. The picture is drawn
  // upright whatever t says.
  Draw(multiply ? kMultiply : kBlend, target, static_cast<int64_t>(x) + rleOffsetX,
       static_cast<int64_t>(y) + rleOffsetY, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, color,
       alpha);
}

void Bitmap_RLE8::Copy(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                       int32_t y, uint16_t color, Transformation t) {
  const int64_t left = static_cast<int64_t>(x) + rleOffsetX - x1;
  const int64_t top = static_cast<int64_t>(y) + rleOffsetY - y1;
  Draw(kCopy, target, left, top, left, top, left + (static_cast<int64_t>(x2) - x1),
       top + (static_cast<int64_t>(y2) - y1), color, 255);
}

void Bitmap_RLE8::Copy(Bitmap* target, int32_t x, int32_t y, uint16_t color, Transformation t) {
  // The 255 only fills the parameter: the copy visitors take no global alpha and keep each pixel's
  // own.
  Draw(kCopy, target, static_cast<int64_t>(x) + rleOffsetX, static_cast<int64_t>(y) + rleOffsetY,
       INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, color, 255);
}

// Covers the whole stored rectangle, whose last column and row are included, hence the - 1. The
// data offset is still added by Blit, so (x, y) stays the logical top left.
void Bitmap_RLE8::BlitStored(Bitmap* target, int32_t x, int32_t y, uint16_t color) {
  Blit(0, 0, rleDataWidth - 1, rleDataHeight - 1, target, x, y, color, 255, Transformation::None,
       false);
}

void Bitmap_RLE8::BlitStored(Bitmap* target, int32_t x, int32_t y, uint16_t color, uint8_t alpha) {
  Blit(0, 0, rleDataWidth - 1, rleDataHeight - 1, target, x, y, color, alpha, Transformation::None,
       false);
}

void Bitmap_RLE8::Save(Asset& asset) {
  BitmapFile::Save(asset, "ZLMRLE8B", 1, *this);
}

void Bitmap_RLE8::Load(Asset& asset) {
  if (!asset.Open()) {
    return;
  }
  uint32_t celCount = 0;
  switch (BitmapFile::ReadStart(asset, "ZLMRLE8B", "ZELMO_RL", nullptr, 1, &celCount)) {
    case BitmapFile::kContainer:
      break;
    case BitmapFile::kOldForm:
      // In the old form the cel count is a separate value after the start and must be consumed
      // before the data block.
      celCount = BitmapFile::ReadU32(asset);
      break;
    default:
      celCount = 0;
      break;
  }
  // Only the first cel is read. With a count of 0 or an unknown start ReadData is not reached, and
  // the bitmap keeps what it held.
  if (celCount >= 1) {
    ReadData(asset);
  }
  asset.Close();
}

// The order and widths of the fields must match ReadData, as nothing in the block names them. A
// missing palette or stream is written as a count of 0 with no bytes after it, which keeps the
// reader in step.
void Bitmap_RLE8::WriteData(Asset& asset) {
  BitmapFile::WriteU16(asset, rleWidth);
  BitmapFile::WriteU16(asset, rleHeight);
  BitmapFile::WriteU16(asset, rleDataWidth);
  BitmapFile::WriteU16(asset, rleDataHeight);
  BitmapFile::WriteU8(asset, palette ? paletteCount : 0);
  if (palette && paletteCount > 0) {
    asset.Write(reinterpret_cast<const unsigned short*>(palette), paletteCount);
  }
  BitmapFile::WriteU8(asset, translucent);
  BitmapFile::WriteU32(asset, colorStream ? colorStreamSize : 0);
  if (colorStream && colorStreamSize > 0) {
    asset.Write(reinterpret_cast<const unsigned char*>(colorStream),
                static_cast<int>(colorStreamSize));
  }
  BitmapFile::WriteU32(asset, alphaStream ? alphaStreamSize : 0);
  if (alphaStream && alphaStreamSize > 0) {
    asset.Write(reinterpret_cast<const unsigned char*>(alphaStream),
                static_cast<int>(alphaStreamSize));
  }
  BitmapFile::WriteU16(asset, rleOffsetX);
  BitmapFile::WriteU16(asset, rleOffsetY);
}

void Bitmap_RLE8::ReadData(Asset& asset) {
  Release();
  rleWidth = BitmapFile::ReadU16(asset);
  rleHeight = BitmapFile::ReadU16(asset);
  rleDataWidth = BitmapFile::ReadU16(asset);
  rleDataHeight = BitmapFile::ReadU16(asset);
  paletteCount = BitmapFile::ReadU8(asset);
  // Allocated even for a count of 0, because Draw refuses a null palette and the streams may still
  // hold indexes.
  palette = static_cast<uint16_t*>(SystemSeam::Allocate(kPaletteRoom, sizeof(uint16_t)));
  if (palette) {
    std::memset(palette, 0, kPaletteRoom * sizeof(uint16_t));
    if (paletteCount > 0) {
      asset.Read(reinterpret_cast<unsigned short*>(palette), paletteCount);
    }
  } else {
    paletteCount = 0;
  }
  // Release left this null; it has to follow the new palette.
  currentPalette = palette;
  translucent = BitmapFile::ReadU8(asset);
  // The inner read happens first, as an argument is evaluated before the call, so the length is
  // taken from the asset ahead of the stream's bytes.
  colorStream = BitmapFile::ReadStream(asset, BitmapFile::ReadU32(asset), &colorStreamSize);
  alphaStream = BitmapFile::ReadStream(asset, BitmapFile::ReadU32(asset), &alphaStreamSize);
  rleOffsetX = BitmapFile::ReadU16(asset);
  rleOffsetY = BitmapFile::ReadU16(asset);
}
