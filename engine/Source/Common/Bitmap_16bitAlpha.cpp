#include "Bitmap_16bitAlpha.h"

#include "Asset.h"
#include "BitmapFile.h"

Bitmap_16bitAlpha::Bitmap_16bitAlpha() {}

Bitmap_16bitAlpha::Bitmap_16bitAlpha(int newWidth, int newHeight) {
  if (newWidth < 0 || newHeight < 0) {
    return;
  }
  width = dataWidth = newWidth;
  height = dataHeight = newHeight;
  AllocatePixels(true, true);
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
  width = dataWidth = newWidth;
  height = dataHeight = newHeight;
  if (AllocatePixels(true, true)) {
    ReadPixels(asset);
  }
}
