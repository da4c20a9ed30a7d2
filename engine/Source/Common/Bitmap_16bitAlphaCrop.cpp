#include "Bitmap_16bitAlphaCrop.h"

#include "Asset.h"
#include "BitmapFile.h"

Bitmap_16bitAlphaCrop::Bitmap_16bitAlphaCrop() {}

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
  dataOffsetX = BitmapFile::ReadU16(asset);
  dataOffsetY = BitmapFile::ReadU16(asset);
  dataWidth = BitmapFile::ReadU16(asset);
  dataHeight = BitmapFile::ReadU16(asset);
  if (AllocatePixels(true, true)) {
    ReadPixels(asset);
  }
}
