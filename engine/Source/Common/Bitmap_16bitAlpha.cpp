/*
 * Keeps a picture as two maps of equal size, RGB565 colours and 8-bit alphas. Construction from an
 * image fills both maps, and the file routines pass the two sizes themselves and leave the pixels
 * to the base class. BitmapStrip uses this kind for cels made from images and calls ReadData
 * directly for cels read from files.
 */
#include "Bitmap_16bitAlpha.h"

#include "Asset.h"
#include "BitmapFile.h"
#include "ColorQuantization.h"
#include "Image.h"

Bitmap_16bitAlpha::Bitmap_16bitAlpha() {}

Bitmap_16bitAlpha::Bitmap_16bitAlpha(int newWidth, int newHeight) {
  if (newWidth < 0 || newHeight < 0) {
    return;
  }
  width = dataWidth = newWidth;
  height = dataHeight = newHeight;
  // Both maps are sized from the fields set above, so the order matters.
  AllocatePixels(true, true);
}

Bitmap_16bitAlpha::Bitmap_16bitAlpha(const Image& image, bool dither) {
  width = dataWidth = image.GetWidth();
  height = dataHeight = image.GetHeight();
  if (!AllocatePixels(true, true) || !colorData) {
    return;
  }
  // Dithering fills the whole colour map in one go, so the loop below then adds only the alphas.
  // If it fails, both maps are dropped rather than kept half filled.
  if (dither && !DitherImageTo565(image, colorData)) {
    ReleasePixels();
    return;
  }
  for (int32_t y = 0; y < height; y++) {
    for (int32_t x = 0; x < width; x++) {
      const uint32_t pixel = image.GetPixel(x, y);
      const int64_t index = static_cast<int64_t>(y) * width + x;
      if (!dither) {
        colorData[index] = ToRGB565(pixel);
      }
      // The top byte is the alpha: pixel 0x80FF0000 stores 0x80.
      alphaData[index] = static_cast<uint8_t>(pixel >> 24);
    }
  }
}

Bitmap_16bitAlpha::Bitmap_16bitAlpha(Asset& asset) {
  Load(asset);
}

StringId Bitmap_16bitAlpha::GetType() {
  static const StringId type("Bitmap_16bitAlpha");
  return type;
}

Bitmap_16bitAlpha::~Bitmap_16bitAlpha() {}

void Bitmap_16bitAlpha::Save(Asset& asset) {
  BitmapFile::Save(asset, "ZLM16BAL", 0, *this);
}

void Bitmap_16bitAlpha::Load(Asset& asset) {
  if (!asset.Open()) {
    return;
  }
  uint32_t celCount = 0;
  // The older magic and the container lead to the same body layout, so one ReadData serves both.
  if (BitmapFile::ReadStart(asset, "ZLM16BAL", "ZELMO_AB", "M", 1, &celCount) !=
      BitmapFile::kNotRead) {
    ReadData(asset);
  }
  asset.Close();
}

void Bitmap_16bitAlpha::WriteData(Asset& asset) {
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataWidth));
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(dataHeight));
  WritePixels(asset);
}

void Bitmap_16bitAlpha::ReadData(Asset& asset) {
  const int32_t newWidth = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  const int32_t newHeight = static_cast<int32_t>(BitmapFile::ReadU32(asset));
  // Stored and logical size are equal for this kind, so the file carries only one pair.
  width = dataWidth = newWidth;
  height = dataHeight = newHeight;
  if (AllocatePixels(true, true)) {
    ReadPixels(asset);
  }
}
