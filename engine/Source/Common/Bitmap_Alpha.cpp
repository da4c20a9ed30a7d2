/*
 * Keeps a picture as 8-bit alphas only; no colour map is allocated. The alphas come from an image,
 * either from its alpha bytes or from the average of its colours, or from a file through Load and
 * ReadData. As with the other uncropped kinds, logical and stored size are kept equal and must be
 * set before the base class allocates.
 */
#include "Bitmap_Alpha.h"

#include "Asset.h"
#include "BitmapFile.h"
#include "Image.h"

Bitmap_Alpha::Bitmap_Alpha() {}

Bitmap_Alpha::Bitmap_Alpha(int newWidth, int newHeight) {
  if (newWidth < 0 || newHeight < 0) {
    return;
  }
  width = dataWidth = newWidth;
  height = dataHeight = newHeight;
  // The flags ask for the alpha map alone, so code working on this kind must not expect colorData.
  AllocatePixels(false, true);
}

Bitmap_Alpha::Bitmap_Alpha(const Image& image, bool fromGrey) {
  width = dataWidth = image.GetWidth();
  height = dataHeight = image.GetHeight();
  if (!AllocatePixels(false, true) || !alphaData) {
    return;
  }
  for (int32_t y = 0; y < height; y++) {
    for (int32_t x = 0; x < width; x++) {
      const uint32_t p = image.GetPixel(x, y);
      // A plain average with equal weights, rounded down: 0x80FF6000 gives (255 + 96 + 0) / 3 =
      // 117, while its alpha byte would give 128.
      const uint32_t grey = (((p >> 16) & 0xFFu) + ((p >> 8) & 0xFFu) + (p & 0xFFu)) / 3;
      alphaData[static_cast<int64_t>(y) * width + x] =
          static_cast<uint8_t>(fromGrey ? grey : p >> 24);
    }
  }
}

Bitmap_Alpha::Bitmap_Alpha(Asset& asset) {
  Load(asset);
}

StringId Bitmap_Alpha::GetType() {
  static const StringId type("Bitmap_Alpha");
  return type;
}

Bitmap_Alpha::~Bitmap_Alpha() {}

void Bitmap_Alpha::Save(Asset& asset) {
  BitmapFile::Save(asset, "ZLMALPHA", 0, *this);
}

void Bitmap_Alpha::Load(Asset& asset) {
  if (!asset.Open()) {
    return;
  }
  uint32_t celCount = 0;
  // Both file forms continue with the same body; any other start leaves the bitmap as it was.
  if (BitmapFile::ReadStart(asset, "ZLMALPHA", "ZELMO_AM", nullptr, 0, &celCount) !=
      BitmapFile::kNotRead) {
    ReadData(asset);
  }
  asset.Close();
}

void Bitmap_Alpha::WriteData(Asset& asset) {
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataWidth));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataHeight));
  WritePixels(asset);
}

void Bitmap_Alpha::ReadData(Asset& asset) {
  const int32_t newWidth = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  const int32_t newHeight = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  width = dataWidth = newWidth;
  height = dataHeight = newHeight;
  // Pixels are read only after a successful allocation, since ReadPixels needs the map in place.
  if (AllocatePixels(false, true)) {
    ReadPixels(asset);
  }
}
