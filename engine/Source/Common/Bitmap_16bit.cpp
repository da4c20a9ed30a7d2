/*
 * Keeps a picture as one RGB565 colour per pixel with no alpha map. Each way of filling it sets
 * the logical and the stored size to the same values, has the base class allocate the colour map,
 * and then writes or reads the pixels. Load checks the file start and leaves the body to ReadData,
 * which BitmapStrip also calls directly for each cel.
 */
#include "Bitmap_16bit.h"

#include "Asset.h"
#include "BitmapFile.h"
#include "ColorQuantization.h"
#include "Image.h"

Bitmap_16bit::Bitmap_16bit() {}

Bitmap_16bit::Bitmap_16bit(int newWidth, int newHeight) {
  if (newWidth < 0 || newHeight < 0) {
    return;
  }
  width = dataWidth = newWidth;
  height = dataHeight = newHeight;
  // Takes its size from the fields set above, so they must come first; the flags ask for colours
  // and no alpha.
  AllocatePixels(true, false);
}

Bitmap_16bit::Bitmap_16bit(const Image& image, bool dither) {
  width = dataWidth = image.GetWidth();
  height = dataHeight = image.GetHeight();
  if (!AllocatePixels(true, false) || !colorData) {
    return;
  }
  if (dither) {
    if (!DitherImageTo565(image, colorData)) {
      // A failed dither must not leave a partly filled picture behind.
      ReleasePixels();
    }
    return;
  }
  for (int32_t y = 0; y < height; y++) {
    for (int32_t x = 0; x < width; x++) {
      // Widened before multiplying: in a 50000 x 50000 picture the last row starts at 2499950000,
      // beyond a 32-bit int.
      colorData[static_cast<int64_t>(y) * width + x] = ToRGB565(image.GetPixel(x, y));
    }
  }
}

Bitmap_16bit::Bitmap_16bit(Asset& asset) {
  Load(asset);
}

StringId Bitmap_16bit::GetType() {
  static const StringId type("Bitmap_16bit");
  return type;
}

Bitmap_16bit::~Bitmap_16bit() {}

void Bitmap_16bit::Save(Asset& asset) {
  // A count of 0 reads back as one picture: Load ignores the count and BitmapStrip raises it to 1.
  BitmapFile::Save(asset, "ZLM16BIT", 0, *this);
}

void Bitmap_16bit::Load(Asset& asset) {
  if (!asset.Open()) {
    return;
  }
  uint32_t celCount = 0;
  if (BitmapFile::ReadStart(asset, "ZLM16BIT", "ZELMO_BM", nullptr, 0, &celCount) !=
      BitmapFile::kNotRead) {
    ReadData(asset);
  }
  asset.Close();
}

void Bitmap_16bit::WriteData(Asset& asset) {
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataWidth));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataHeight));
  WritePixels(asset);
}

void Bitmap_16bit::ReadData(Asset& asset) {
  const int32_t newWidth = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  const int32_t newHeight = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  width = dataWidth = newWidth;
  height = dataHeight = newHeight;
  if (AllocatePixels(true, false)) {
    ReadPixels(asset);
  }
}
