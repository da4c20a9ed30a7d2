/*
 * Stores colours and alphas only for the smallest rectangle around the visible pixels, along with
 * the full size and the rectangle's offset. Both image constructors go through BuildFrom, which
 * scans the mask for the rectangle, allocates the two maps for it and copies the pixels across.
 * The container and the older file form have differently sized header fields, so Load sends each
 * to its own reader before the shared pixel reading.
 */
#include "Bitmap_16bitAlphaCrop.h"

#include "Asset.h"
#include "BitmapFile.h"
#include "ColorQuantization.h"
#include "Image.h"
#include "SystemSeam.h"

namespace {

// The largest offset or side the older file's 16-bit fields hold.
const int32_t kMaxSide = 65535;

}  // namespace

Bitmap_16bitAlphaCrop::Bitmap_16bitAlphaCrop() {}

Bitmap_16bitAlphaCrop::Bitmap_16bitAlphaCrop(const Image& image, bool dither) {
  // The image serves as its own mask, through its alpha bytes.
  BuildFrom(image, image, false, dither);
}

Bitmap_16bitAlphaCrop::Bitmap_16bitAlphaCrop(const Image& color, const Image& mask, bool dither) {
  // BuildFrom reads both images at the same coordinates, so their sizes must agree.
  if (color.GetWidth() != mask.GetWidth() || color.GetHeight() != mask.GetHeight()) {
    return;
  }
  BuildFrom(color, mask, true, dither);
}

void Bitmap_16bitAlphaCrop::BuildFrom(const Image& color, const Image& mask, bool maskInBlue,
                                      bool dither) {
  width = color.GetWidth();
  height = color.GetHeight();
  // Alpha and visibility come from the mask's blue byte or from the alpha byte.
  const int shift = maskInBlue ? 0 : 24;
  // The limits start inverted, so the first visible pixel sets them. In a 10 x 10 picture without
  // visible pixels minX stays 10 and maxX 0, which the test below rejects.
  int32_t minX = width, minY = height, maxX = 0, maxY = 0;
  for (int32_t y = 0; y < height; y++) {
    for (int32_t x = 0; x < width; x++) {
      // For mask pixel 0x80FF0040 this tests 0x40 with the blue byte and 0x80 with the alpha byte.
      if (((mask.GetPixel(x, y) >> shift) & 0xFFu) != 0) {
        if (x < minX) minX = x;
        if (y < minY) minY = y;
        if (x > maxX) maxX = x;
        if (y > maxY) maxY = y;
      }
    }
  }
  // The stored rectangle must fit the 16-bit fields of the older file form.
  if (maxX < minX || maxY < minY || maxX > kMaxSide || maxY > kMaxSide ||
      maxX - minX + 1 > kMaxSide || maxY - minY + 1 > kMaxSide) {
    return;
  }
  // Visible pixels at (3, 2) and (6, 4) give offset (3, 2) and a stored size of 4 x 3; the + 1
  // counts the last column and row.
  dataOffsetX = minX;
  dataOffsetY = minY;
  dataWidth = maxX - minX + 1;
  dataHeight = maxY - minY + 1;
  if (!AllocatePixels(true, true) || !colorData) {
    return;
  }
  uint16_t* dithered = nullptr;
  if (dither) {
    // Error diffusion carries over between neighbouring pixels, so the whole picture is dithered
    // into a temporary buffer and the rectangle is cut from the result.
    const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
    dithered = static_cast<uint16_t*>(SystemSeam::Allocate(total, sizeof(uint16_t)));
    if (!dithered || !DitherImageTo565(color, dithered)) {
      SystemSeam::Free(dithered);
      ReleasePixels();
      return;
    }
  }
  for (int32_t y = 0; y < dataHeight; y++) {
    for (int32_t x = 0; x < dataWidth; x++) {
      const int32_t sx = dataOffsetX + x;
      const int32_t sy = dataOffsetY + y;
      const int64_t index = static_cast<int64_t>(y) * dataWidth + x;
      // The two indexes use different row lengths: with offset (3, 2) and width 10, stored pixel
      // (1, 0) comes from dithered[24].
      colorData[index] = dithered ? dithered[static_cast<int64_t>(sy) * width + sx]
                                  : ToRGB565(color.GetPixel(sx, sy));
      alphaData[index] = static_cast<uint8_t>(mask.GetPixel(sx, sy) >> shift);
    }
  }
  SystemSeam::Free(dithered);
}

Bitmap_16bitAlphaCrop::Bitmap_16bitAlphaCrop(Asset& asset) {
  Load(asset);
}

StringId Bitmap_16bitAlphaCrop::GetType() {
  static const StringId type("Bitmap_16bitAlphaCrop");
  return type;
}

Bitmap_16bitAlphaCrop::~Bitmap_16bitAlphaCrop() {}

void Bitmap_16bitAlphaCrop::Save(Asset& asset) {
  BitmapFile::Save(asset, "ZLM16BAC", 0, *this);
}

void Bitmap_16bitAlphaCrop::Load(Asset& asset) {
  if (!asset.Open()) {
    return;
  }
  uint32_t celCount = 0;
  // The body after the start is 24 bytes of size fields in the container but 16 in the older form,
  // so reading one as the other would misplace the pixels.
  switch (BitmapFile::ReadStart(asset, "ZLM16BAC", "ZELMO_CA", "BM", 2, &celCount)) {
    case BitmapFile::kContainer:
      ReadData(asset);
      break;
    case BitmapFile::kOldForm:
      ReadOldBody(asset);
      break;
    default:
      break;
  }
  asset.Close();
}

// The order of these six fields must match ReadData.
void Bitmap_16bitAlphaCrop::WriteData(Asset& asset) {
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(width));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(height));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataOffsetX));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataOffsetY));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataWidth));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataHeight));
  WritePixels(asset);
}

void Bitmap_16bitAlphaCrop::ReadData(Asset& asset) {
  width = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  height = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  dataOffsetX = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  dataOffsetY = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  dataWidth = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  dataHeight = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  if (AllocatePixels(true, true)) {
    ReadPixels(asset);
  }
}

void Bitmap_16bitAlphaCrop::ReadOldBody(Asset& asset) {
  width = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  height = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  // The 16-bit fields widen to 0 to 65535, so they cannot turn negative as the 32-bit ones can.
  dataOffsetX = BitmapFile::ReadU16(asset);
  dataOffsetY = BitmapFile::ReadU16(asset);
  dataWidth = BitmapFile::ReadU16(asset);
  dataHeight = BitmapFile::ReadU16(asset);
  if (AllocatePixels(true, true)) {
    ReadPixels(asset);
  }
}
