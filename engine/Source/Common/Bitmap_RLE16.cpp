#include "Bitmap_RLE16.h"

#include <cstddef>
#include <cstring>

#include "Asset.h"
#include "BitmapFile.h"
#include "ColorQuantization.h"
#include "Image.h"
#include "PixelColor.h"
#include "SystemSeam.h"

namespace {

uint16_t ReadLE16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Walks a stream of ValueBytes-byte values over a rectangle of pixels pixels, dataWidth a
// row, and hands each row piece of values to the visitor: Piece (column, row, values, count).
// Ends at the end of the stream, at a group whose values pass it, or at the end of the
// rectangle.
template <int ValueBytes, class Visitor>
void WalkStream(const uint8_t* stream, uint32_t size, int32_t dataWidth, int32_t dataHeight,
                Visitor& visitor) {
  if (!stream || dataWidth <= 0 || dataHeight <= 0) {
    return;
  }
  const int64_t pixels = static_cast<int64_t>(dataWidth) * dataHeight;
  int64_t position = 0;
  uint32_t offset = 0;
  while (size - offset >= 4) {
    const uint16_t skip = ReadLE16(stream + offset);
    int64_t count = ReadLE16(stream + offset + 2);
    offset += 4;
    const uint32_t bytes = static_cast<uint32_t>(count) * ValueBytes;
    if (bytes > size - offset) {
      return;
    }
    position += skip;
    if (position >= pixels) {
      return;
    }
    const bool last = position + count > pixels;
    if (last) {
      count = pixels - position;
    }
    const uint8_t* values = stream + offset;
    while (count > 0) {
      const int32_t column = static_cast<int32_t>(position % dataWidth);
      const int32_t row = static_cast<int32_t>(position / dataWidth);
      const int64_t piece = count < dataWidth - column ? count : dataWidth - column;
      if (!visitor.Piece(column, row, values, static_cast<int32_t>(piece))) {
        return;
      }
      values += piece * ValueBytes;
      position += piece;
      count -= piece;
    }
    if (last) {
      return;
    }
    offset += bytes;
  }
}

// Copies n stored little-endian colours into the target. Runs are mostly short, so up to 128
// bytes the copy is two to eight fixed-size moves that may overlap (each compiles to one load
// and one store) instead of a library call.
inline void CopyValues(uint16_t* out, const uint8_t* values, size_t n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint8_t* to = reinterpret_cast<uint8_t*>(out);
  const size_t bytes = n * 2;
  if (bytes > 128) {
    std::memcpy(to, values, bytes);
  } else if (bytes > 64) {
    for (size_t k = 0; k < 64; k += 16) {
      std::memcpy(to + k, values + k, 16);
      std::memcpy(to + bytes - 64 + k, values + bytes - 64 + k, 16);
    }
  } else if (bytes > 32) {
    std::memcpy(to, values, 16);
    std::memcpy(to + 16, values + 16, 16);
    std::memcpy(to + bytes - 32, values + bytes - 32, 16);
    std::memcpy(to + bytes - 16, values + bytes - 16, 16);
  } else if (bytes >= 16) {
    std::memcpy(to, values, 16);
    std::memcpy(to + bytes - 16, values + bytes - 16, 16);
  } else if (bytes >= 8) {
    std::memcpy(to, values, 8);
    std::memcpy(to + bytes - 8, values + bytes - 8, 8);
  } else if (bytes >= 4) {
    std::memcpy(to, values, 4);
    std::memcpy(to + bytes - 4, values + bytes - 4, 4);
  } else if (bytes == 2) {
    std::memcpy(to, values, 2);
  }
#else
  for (size_t k = 0; k < n; k++, values += 2) {
    out[k] = ReadLE16(values);
  }
#endif
}

// Which lanes of a block of eight values belong to a run of n (row n, all bits set for those):
// the others keep their target pixels.
const uint16_t kRunLanes[9][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0xFFFF, 0, 0, 0, 0, 0, 0, 0},
    {0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0},
    {0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0},
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0},
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0},
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0},
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
};

// The little-endian 32-bit word at bytes: for a translucent value read from the byte before it,
// the colour in bits 8-23 and the alpha in bits 24-31. One load each: inserting the eight
// colours and alphas into vector lanes as 16-bit words is much slower on x86.
inline uint32_t ReadValueWord(const uint8_t* bytes) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
#else
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
#endif
}

// Blends the first n (1 to 8) of eight stored translucent values into eight target pixels, all
// eight in 16-bit lanes (SSE2 on x86): the pixels past the run are read and written back as
// they were. The 24 value bytes and the eight pixels must lie inside the stream and the target.
// Each value is read as the 32-bit word that starts one byte before it; before the first one
// lies the last byte of the group's count, so nothing outside the group and the 24 bytes is
// read.
inline void BlendBlock(uint16_t* out, const uint8_t* values, uint32_t n) {
  uint16_t colors[8], alphas[8], pixels[8];
  const uint16_t* lanes = kRunLanes[n];
  for (int k = 0; k < 8; k++) {
    const uint32_t word = ReadValueWord(values + 3 * k - 1);
    colors[k] = static_cast<uint16_t>(word >> 8);
    alphas[k] = static_cast<uint16_t>((word >> 24) & lanes[k]);
  }
  std::memcpy(pixels, out, sizeof(pixels));
  for (int k = 0; k < 8; k++) {
    pixels[k] = LayColor(colors[k], pixels[k], alphas[k]);
  }
  std::memcpy(out, pixels, sizeof(pixels));
}

// Blends n stored translucent values (colour, alpha) into the target, eight at a time; a last
// part of fewer than eight goes as a block too where the stream and the target (outEnd, the end
// of its colour data) reach far enough, and one value at a time otherwise.
inline void BlendValues(uint16_t* out, const uint8_t* values, uint32_t n, const uint16_t* outEnd,
                        const uint8_t* streamEnd) {
  for (; n >= 8; n -= 8, out += 8, values += 24) {
    BlendBlock(out, values, 8);
  }
  if (n == 0) {
    return;
  }
  if (outEnd - out >= 8 && streamEnd - values >= 24) {
    BlendBlock(out, values, n);
    return;
  }
  for (uint32_t k = 0; k < n; k++, values += 3) {
    out[k] = BlendColor(ReadLE16(values), out[k], values[2]);
  }
}

// Draws one stream into a target's colour data: the walk of WalkStream, each row piece copied
// (opaque values) or blended (translucent ones). The position moves on by additions only; a
// division is left for the rare skip of more than a row. Clipped leaves out the rows outside
// the target and, with ClippedColumns, cuts every piece to its columns; without Clipped the
// whole stored rectangle lies inside the target. A run that ends a row leaves the
// column at the row's length, and the next group's skip moves on from there.
template <bool Translucent, bool Clipped, bool ClippedColumns>
void DrawStream(const uint8_t* stream, uint32_t size, int32_t dataWidth, int32_t dataHeight,
                uint16_t* dst, int64_t targetWidth, int64_t targetHeight, int64_t left,
                int64_t top) {
  if (!stream || dataWidth <= 0 || dataHeight <= 0) {
    return;
  }
  const uint32_t valueBytes = Translucent ? 3 : 2;
  const uint32_t rowLength = static_cast<uint32_t>(dataWidth);
  const uint32_t rows = static_cast<uint32_t>(dataHeight);
  uint32_t column = 0;
  uint32_t row = 0;
  // The target pixel of the stored row's column 0, used only without clipping.
  uint16_t* rowStart = Clipped ? dst : dst + static_cast<ptrdiff_t>(top * targetWidth + left);
  const uint16_t* dstEnd = dst + static_cast<ptrdiff_t>(targetWidth * targetHeight);
  const uint8_t* streamEnd = stream + size;
  const auto draw = [&](const uint8_t* values, uint32_t n) {
    uint16_t* out;
    if (Clipped) {
      const int64_t y = top + row;
      const int64_t x = left + column;
      if (!ClippedColumns) {
        if (y < 0 || y >= targetHeight) {
          return;
        }
        out = dst + static_cast<ptrdiff_t>(y * targetWidth + x);
      } else {
        const int64_t first = x < 0 ? -x : 0;
        const int64_t end = x + n > targetWidth ? targetWidth - x : n;
        if (y < 0 || y >= targetHeight || first >= end) {
          return;
        }
        out = dst + static_cast<ptrdiff_t>(y * targetWidth + x + first);
        values += first * valueBytes;
        n = static_cast<uint32_t>(end - first);
      }
    } else {
      out = rowStart + column;
    }
    if (Translucent) {
      BlendValues(out, values, n, dstEnd, streamEnd);
    } else {
      CopyValues(out, values, n);
    }
  };
  const uint8_t* next = stream;
  while (streamEnd - next >= 4) {
    const uint32_t skip = ReadLE16(next);
    uint32_t count = ReadLE16(next + 2);
    next += 4;
    const uint32_t bytes = count * valueBytes;
    if (bytes > static_cast<size_t>(streamEnd - next)) {
      return;
    }
    const uint8_t* values = next;
    next += bytes;
    column += skip;  // below 2^31 + 2^17
    if (column >= rowLength) {
      uint32_t passed = 1;
      if (column - rowLength < rowLength) {
        column -= rowLength;
      } else {
        passed = column / rowLength;
        column %= rowLength;
      }
      if (passed >= rows - row) {
        return;
      }
      row += passed;
      if (!Clipped) {
        rowStart += static_cast<ptrdiff_t>(passed * targetWidth);
      }
    }
    // A run past the row's end goes on in the next rows, up to the end of the rectangle.
    while (count > rowLength - column) {
      const uint32_t piece = rowLength - column;
      draw(values, piece);
      values += piece * valueBytes;
      count -= piece;
      column = 0;
      if (++row == rows) {
        return;
      }
      if (!Clipped) {
        rowStart += targetWidth;
      }
    }
    draw(values, count);
    column += count;
  }
}

template <bool Translucent>
void DrawStream(const uint8_t* stream, uint32_t size, int32_t dataWidth, int32_t dataHeight,
                uint16_t* dst, int64_t targetWidth, int64_t targetHeight, int64_t left,
                int64_t top) {
  const bool columnsInside = left >= 0 && left + dataWidth <= targetWidth;
  if (!columnsInside) {
    DrawStream<Translucent, true, true>(stream, size, dataWidth, dataHeight, dst, targetWidth,
                                        targetHeight, left, top);
  } else if (top >= 0 && top + dataHeight <= targetHeight) {
    DrawStream<Translucent, false, false>(stream, size, dataWidth, dataHeight, dst, targetWidth,
                                          targetHeight, left, top);
  } else {
    // Only rows to leave out: every piece of a row inside the target lies wholly inside it.
    DrawStream<Translucent, true, false>(stream, size, dataWidth, dataHeight, dst, targetWidth,
                                         targetHeight, left, top);
  }
}

// Finds the value of one stored pixel.
struct PixelFinder {
  int32_t column;
  int32_t row;
  const uint8_t* value = nullptr;
  int valueBytes;
  bool Piece(int32_t pieceColumn, int32_t pieceRow, const uint8_t* values, int32_t count) {
    if (pieceRow > row || (pieceRow == row && pieceColumn > column)) {
      return false;
    }
    if (pieceRow == row && column < pieceColumn + count) {
      value = values + (column - pieceColumn) * valueBytes;
      return false;
    }
    return true;
  }
};

}  // namespace

Bitmap_RLE16::Bitmap_RLE16()
    : opaqueStreamSize(0),
      opaqueStream(nullptr),
      translucentStreamSize(0),
      translucentStream(nullptr) {}

Bitmap_RLE16::Bitmap_RLE16(const Image& image, bool dither) : Bitmap_RLE16() {
  width = image.GetWidth();
  height = image.GetHeight();
  RLE16Conversion conversion;
  ConvertToRLE16(image, conversion, dither);
  dataWidth = conversion.dataWidth;
  dataHeight = conversion.dataHeight;
  dataOffsetX = conversion.dataOffsetX;
  dataOffsetY = conversion.dataOffsetY;
  opaqueStreamSize = conversion.opaqueStreamSize;
  opaqueStream = conversion.opaqueStream;
  translucentStreamSize = conversion.translucentStreamSize;
  translucentStream = conversion.translucentStream;
  conversion.opaqueStream = nullptr;
  conversion.translucentStream = nullptr;
}

Bitmap_RLE16::Bitmap_RLE16(Asset& asset) : Bitmap_RLE16() {
  Load(asset);
}

StringId Bitmap_RLE16::GetType() {
  static const StringId type("Bitmap_RLE16");
  return type;
}

Bitmap_RLE16::~Bitmap_RLE16() {
  ReleaseStreams();
}

void Bitmap_RLE16::ReleaseStreams() {
  SystemSeam::Free(opaqueStream);
  SystemSeam::Free(translucentStream);
  opaqueStream = nullptr;
  translucentStream = nullptr;
  opaqueStreamSize = 0;
  translucentStreamSize = 0;
}

void Bitmap_RLE16::Clear() {}

void Bitmap_RLE16::Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color,
                        uint8_t alpha) {}

void Bitmap_RLE16::Fill(uint16_t color, uint8_t alpha) {}

uint16_t Bitmap_RLE16::GetPixelColor(int32_t x, int32_t y, Transformation t) {
  return 0;
}

uint8_t Bitmap_RLE16::GetPixelAlpha(int32_t x, int32_t y, Transformation t) {
  if (x < 0 || y < 0 || x >= GetWidth(t) || y >= GetHeight(t)) {
    return 0;
  }
  int64_t column = x;
  int64_t row = y;
  TransformPoint(t, width, height, &column, &row);
  column -= dataOffsetX;
  row -= dataOffsetY;
  if (column < 0 || row < 0 || column >= dataWidth || row >= dataHeight) {
    return 0;
  }
  PixelFinder opaque{static_cast<int32_t>(column), static_cast<int32_t>(row), nullptr, 2};
  WalkStream<2>(opaqueStream, opaqueStreamSize, dataWidth, dataHeight, opaque);
  if (opaque.value) {
    return 255;
  }
  PixelFinder translucent{static_cast<int32_t>(column), static_cast<int32_t>(row), nullptr, 3};
  WalkStream<3>(translucentStream, translucentStreamSize, dataWidth, dataHeight, translucent);
  return translucent.value ? translucent.value[2] : 0;
}

void Bitmap_RLE16::SetPixelColor(int32_t x, int32_t y, uint16_t color, Transformation t) {}

void Bitmap_RLE16::SetPixelAlpha(int32_t x, int32_t y, uint8_t alpha, Transformation t) {}

void Bitmap_RLE16::BlendPixel(int32_t x, int32_t y, uint16_t color, uint8_t alpha,
                              Transformation t) {}

void Bitmap_RLE16::Blit(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                        int32_t y, uint16_t color, uint8_t alpha, Transformation t, bool multiply) {
  Blit(target, x, y, color, alpha, t, multiply);
}

void Bitmap_RLE16::Blit(Bitmap* target, int32_t x, int32_t y, uint16_t color, uint8_t alpha,
                        Transformation t, bool multiply) {
  if (!IsDrawingTarget(target) || !target->GetColorData()) {
    return;
  }
  const int64_t left = static_cast<int64_t>(x) + dataOffsetX;
  const int64_t top = static_cast<int64_t>(y) + dataOffsetY;
  const int64_t targetWidth = target->GetWidth(Transformation::None);
  const int64_t targetHeight = target->GetHeight(Transformation::None);
  uint16_t* dst = target->GetColorData();
  DrawStream<false>(opaqueStream, opaqueStreamSize, dataWidth, dataHeight, dst, targetWidth,
                    targetHeight, left, top);
  DrawStream<true>(translucentStream, translucentStreamSize, dataWidth, dataHeight, dst,
                   targetWidth, targetHeight, left, top);
}

void Bitmap_RLE16::Copy(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                        int32_t y, uint16_t color, Transformation t) {}

void Bitmap_RLE16::Copy(Bitmap* target, int32_t x, int32_t y, uint16_t color, Transformation t) {}

void Bitmap_RLE16::Save(Asset& asset) {
  BitmapFile::Save(asset, "ZLMRLE16", 0, *this);
}

void Bitmap_RLE16::Load(Asset& asset) {
  if (!asset.Open()) {
    return;
  }
  uint32_t celCount = 0;
  if (BitmapFile::ReadStart(asset, "ZLMRLE16", "ZELMO_RL", "E16", 3, &celCount) !=
      BitmapFile::kNotRead) {
    ReadData(asset);
  }
  asset.Close();
}

void Bitmap_RLE16::WriteData(Asset& asset) {
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(width));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(height));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataWidth));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataHeight));
  BitmapFile::WriteU32(asset, opaqueStream ? opaqueStreamSize : 0);
  if (opaqueStream && opaqueStreamSize > 0) {
    asset.Write(reinterpret_cast<const unsigned char*>(opaqueStream),
                static_cast<int>(opaqueStreamSize));
  }
  BitmapFile::WriteU32(asset, translucentStream ? translucentStreamSize : 0);
  if (translucentStream && translucentStreamSize > 0) {
    asset.Write(reinterpret_cast<const unsigned char*>(translucentStream),
                static_cast<int>(translucentStreamSize));
  }
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataOffsetX));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataOffsetY));
}

void Bitmap_RLE16::ReadData(Asset& asset) {
  ReleaseStreams();
  width = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  height = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  dataWidth = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  dataHeight = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  opaqueStream = BitmapFile::ReadStream(asset, BitmapFile::ReadU32(asset), &opaqueStreamSize);
  translucentStream =
      BitmapFile::ReadStream(asset, BitmapFile::ReadU32(asset), &translucentStreamSize);
  dataOffsetX = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  dataOffsetY = static_cast<int32_t>(BitmapFile::ReadU32(asset));
}
