#include "Bitmap_RLE16.h"

#include <cstddef>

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

// Writes pieces into a target's colour data, cutting each to the target.
template <bool Translucent>
struct TargetWriter {
  uint16_t* dst;
  int64_t targetWidth;
  int64_t targetHeight;
  int64_t left;
  int64_t top;
  bool Piece(int32_t column, int32_t row, const uint8_t* values, int32_t count) {
    const int64_t y = top + row;
    if (y < 0 || y >= targetHeight) {
      return true;
    }
    int64_t x = left + column;
    int64_t first = 0;
    int64_t end = count;
    if (x < 0) first = -x;
    if (x + end > targetWidth) end = targetWidth - x;
    const int64_t base = y * targetWidth + x;
    for (int64_t k = first; k < end; k++) {
      uint16_t& out = dst[static_cast<ptrdiff_t>(base + k)];
      if (Translucent) {
        const uint8_t* v = values + 3 * k;
        out = BlendColor(ReadLE16(v), out, v[2]);
      } else {
        out = ReadLE16(values + 2 * k);
      }
    }
    return true;
  }
};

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
  TargetWriter<false> opaque{target->GetColorData(), targetWidth, targetHeight, left, top};
  WalkStream<2>(opaqueStream, opaqueStreamSize, dataWidth, dataHeight, opaque);
  TargetWriter<true> translucent{target->GetColorData(), targetWidth, targetHeight, left, top};
  WalkStream<3>(translucentStream, translucentStreamSize, dataWidth, dataHeight, translucent);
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
