#include "Bitmap_RLE16.h"

#include <algorithm>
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

// Blends the first n (1 to 8) of eight translucent values (colour and alpha planes) into eight
// target pixels, all eight in 16-bit lanes (SSE2 on x86): the pixels past the run are read and
// written back as they were. The eight values of each plane and the eight pixels must exist.
inline void BlendBlock(uint16_t* out, const uint16_t* colors, const uint16_t* alphas, uint32_t n) {
  uint16_t weights[8], pixels[8];
  const uint16_t* lanes = kRunLanes[n];
  for (int k = 0; k < 8; k++) {
    weights[k] = static_cast<uint16_t>(alphas[k] & lanes[k]);
  }
  std::memcpy(pixels, out, sizeof(pixels));
  for (int k = 0; k < 8; k++) {
    pixels[k] = LayColor(colors[k], pixels[k], weights[k]);
  }
  std::memcpy(out, pixels, sizeof(pixels));
}

// Blends n translucent values into the target, eight at a time; the planes reach eight values
// past every run, and a last part of fewer than eight goes as a block too where the target
// (outEnd, the end of its colour data) reaches far enough, one value at a time otherwise.
inline void BlendValues(uint16_t* out, const uint16_t* colors, const uint16_t* alphas, uint32_t n,
                        const uint16_t* outEnd) {
  for (; n >= 8; n -= 8, out += 8, colors += 8, alphas += 8) {
    BlendBlock(out, colors, alphas, 8);
  }
  if (n == 0) {
    return;
  }
  if (outEnd - out >= 8) {
    BlendBlock(out, colors, alphas, n);
    return;
  }
  for (uint32_t k = 0; k < n; k++) {
    out[k] = BlendColor(colors[k], out[k], alphas[k]);
  }
}

// Counts the pieces of a stream and the values in them.
struct PieceCounter {
  uint64_t pieces = 0;
  uint64_t values = 0;
  bool Piece(int32_t column, int32_t row, const uint8_t* values, int32_t count) {
    ++pieces;
    this->values += static_cast<uint64_t>(count);
    return true;
  }
};

// Writes the pieces of a stream, and with colours and alphas the values of a translucent one
// into the planes.
template <class RunPiece>
struct PieceWriter {
  RunPiece* pieces;
  const uint8_t* stream;
  uint16_t* colors;
  uint16_t* alphas;
  uint32_t written = 0;
  uint32_t values = 0;
  bool Piece(int32_t column, int32_t row, const uint8_t* from, int32_t count) {
    RunPiece& piece = pieces[written++];
    piece.row = static_cast<uint32_t>(row);
    piece.column = static_cast<uint32_t>(column);
    piece.count = static_cast<uint32_t>(count);
    if (!colors) {
      piece.first = static_cast<uint32_t>(from - stream);
      return true;
    }
    piece.first = values;
    for (int32_t k = 0; k < count; k++, from += 3) {
      colors[values] = ReadLE16(from);
      alphas[values] = from[2];
      ++values;
    }
    return true;
  }
};

// Draws the pieces of one stream whose rows lie inside the target: each copied (opaque values
// from the stream) or blended (translucent ones from the planes). With ClipColumns every piece
// is cut to the target's columns; without, the stored rectangle's columns lie inside it.
template <bool Translucent, bool ClipColumns, class RunPiece>
void DrawPieces(const RunPiece* pieces, uint32_t pieceCount, const uint8_t* stream,
                const uint16_t* colors, const uint16_t* alphas, uint16_t* dst, int64_t targetWidth,
                int64_t targetHeight, int64_t left, int64_t top) {
  const RunPiece* piece = pieces;
  const RunPiece* end = pieces + pieceCount;
  if (top < 0) {
    piece = std::lower_bound(piece, end, -top, [](const RunPiece& p, int64_t row) {
      return static_cast<int64_t>(p.row) < row;
    });
  }
  const int64_t endRow = targetHeight - top;
  const uint16_t* dstEnd = dst + static_cast<ptrdiff_t>(targetWidth * targetHeight);
  for (; piece != end && static_cast<int64_t>(piece->row) < endRow; ++piece) {
    int64_t x = left + piece->column;
    uint32_t n = piece->count;
    uint32_t skipped = 0;
    if (ClipColumns) {
      const int64_t first = x < 0 ? -x : 0;
      const int64_t stop = x + n > targetWidth ? targetWidth - x : n;
      if (first >= stop) {
        continue;
      }
      skipped = static_cast<uint32_t>(first);
      n = static_cast<uint32_t>(stop - first);
      x += first;
    }
    uint16_t* out = dst + static_cast<ptrdiff_t>((top + piece->row) * targetWidth + x);
    if (Translucent) {
      BlendValues(out, colors + piece->first + skipped, alphas + piece->first + skipped, n, dstEnd);
    } else {
      CopyValues(out, stream + piece->first + 2 * static_cast<size_t>(skipped), n);
    }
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
      translucentStream(nullptr),
      opaquePieceCount(0),
      opaquePieces(nullptr),
      translucentPieceCount(0),
      translucentPieces(nullptr),
      translucentColors(nullptr),
      translucentAlphas(nullptr) {}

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
  Decode();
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
  SystemSeam::Free(opaquePieces);
  SystemSeam::Free(translucentPieces);
  SystemSeam::Free(translucentColors);
  SystemSeam::Free(translucentAlphas);
  opaqueStream = nullptr;
  translucentStream = nullptr;
  opaqueStreamSize = 0;
  translucentStreamSize = 0;
  opaquePieces = nullptr;
  translucentPieces = nullptr;
  translucentColors = nullptr;
  translucentAlphas = nullptr;
  opaquePieceCount = 0;
  translucentPieceCount = 0;
}

void Bitmap_RLE16::Decode() {
  PieceCounter opaque, translucent;
  WalkStream<2>(opaqueStream, opaqueStreamSize, dataWidth, dataHeight, opaque);
  WalkStream<3>(translucentStream, translucentStreamSize, dataWidth, dataHeight, translucent);
  // The counts are bounded by the streams' sizes but for pieces: a run over many rows is one
  // piece a row. Allocate refuses what a 32-bit program could not hold.
  const uint64_t most = 0xFFFFFFF0u;
  bool held = opaque.pieces < most && translucent.pieces < most && translucent.values < most;
  if (held && opaque.pieces > 0) {
    opaquePieces = static_cast<RunPiece*>(
        SystemSeam::Allocate(static_cast<size_t>(opaque.pieces), sizeof(RunPiece)));
    held = opaquePieces != nullptr;
  }
  if (held && translucent.pieces > 0) {
    const size_t values = static_cast<size_t>(translucent.values) + 8;
    translucentPieces = static_cast<RunPiece*>(
        SystemSeam::Allocate(static_cast<size_t>(translucent.pieces), sizeof(RunPiece)));
    translucentColors = static_cast<uint16_t*>(SystemSeam::Allocate(values, sizeof(uint16_t)));
    translucentAlphas = static_cast<uint16_t*>(SystemSeam::Allocate(values, sizeof(uint16_t)));
    held = translucentPieces && translucentColors && translucentAlphas;
  }
  if (!held) {
    ReleaseStreams();
    return;
  }
  if (opaquePieces) {
    PieceWriter<RunPiece> writer{opaquePieces, opaqueStream, nullptr, nullptr};
    WalkStream<2>(opaqueStream, opaqueStreamSize, dataWidth, dataHeight, writer);
    opaquePieceCount = writer.written;
  }
  if (translucentPieces) {
    PieceWriter<RunPiece> writer{translucentPieces, translucentStream, translucentColors,
                                 translucentAlphas};
    WalkStream<3>(translucentStream, translucentStreamSize, dataWidth, dataHeight, writer);
    translucentPieceCount = writer.written;
    // The values past the last are read with it, eight at a time, and never drawn.
    std::memset(translucentColors + writer.values, 0, 8 * sizeof(uint16_t));
    std::memset(translucentAlphas + writer.values, 0, 8 * sizeof(uint16_t));
  }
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
  if (left >= 0 && left + dataWidth <= targetWidth) {
    DrawPieces<false, false>(opaquePieces, opaquePieceCount, opaqueStream, nullptr, nullptr, dst,
                             targetWidth, targetHeight, left, top);
    DrawPieces<true, false>(translucentPieces, translucentPieceCount, nullptr, translucentColors,
                            translucentAlphas, dst, targetWidth, targetHeight, left, top);
  } else {
    DrawPieces<false, true>(opaquePieces, opaquePieceCount, opaqueStream, nullptr, nullptr, dst,
                            targetWidth, targetHeight, left, top);
    DrawPieces<true, true>(translucentPieces, translucentPieceCount, nullptr, translucentColors,
                           translucentAlphas, dst, targetWidth, targetHeight, left, top);
  }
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
  Decode();
}
