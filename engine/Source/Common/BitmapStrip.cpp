/*
 * Turns a picture file, an image or a single bitmap into a list of owned cels. LoadFromAsset picks
 * a kind and a cel count from the leading magic, MakeCel builds an empty bitmap of that kind, and
 * the bitmap's own ReadData consumes its block, so blocks are read in file order. Lookups on a
 * strip without cels give one static empty bitmap, which callers share and must not delete.
 */
#include "BitmapStrip.h"

#include <cstring>

#include "Asset.h"
#include "BitmapFile.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_16bitAlphaCrop.h"
#include "Bitmap_Alpha.h"
#include "Bitmap_RLE16.h"
#include "Bitmap_RLE8.h"
#include "Image.h"

namespace {

// Each value needs a case in MakeCel, because LoadFromAsset uses the returned cel without a null
// check.
enum Kind { kRle8, kRle16, kPlain, kWithAlpha, kCropped, kAlphaOnly };

Bitmap* MakeCel(Kind kind) {
  switch (kind) {
    case kRle8:
      return new Bitmap_RLE8();
    case kRle16:
      return new Bitmap_RLE16();
    case kPlain:
      return new Bitmap_16bit();
    case kWithAlpha:
      return new Bitmap_16bitAlpha();
    case kCropped:
      return new Bitmap_16bitAlphaCrop();
    case kAlphaOnly:
      return new Bitmap_Alpha();
  }
  return nullptr;
}

// Every kind's data block holds at least its two 32-bit sizes (or more), so no honest file
// carries more cels than its remaining bytes / 8.
const uint32_t kSmallestBlock = 8;

struct ContainerMagic {
  const char* magic;
  Kind kind;
};

const ContainerMagic kContainers[] = {
    {"ZLMRLE8B", kRle8},      {"ZLMRLE16", kRle16},   {"ZLM16BIT", kPlain},
    {"ZLM16BAL", kWithAlpha}, {"ZLM16BAC", kCropped}, {"ZLMALPHA", kAlphaOnly},
};

}  // namespace

BitmapStrip::BitmapStrip() : cels(64) {}

BitmapStrip::BitmapStrip(Bitmap* cel) : cels(64) {
  if (cel) {
    cels.Add(cel);
  }
}

BitmapStrip::BitmapStrip(Asset& asset) : cels(64) {
  if (!asset.Open()) {
    return;
  }
  LoadFromAsset(asset);
  asset.Close();
}

BitmapStrip::BitmapStrip(const Image& image) : cels(64) {
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  for (int k = 0; k < image.GetCelCount(); k++) {
    // The bitmap constructor reads only cel 0 of its image, so cel k is first copied into a
    // one-cel image.
    Image one(width, height);
    for (int y = 0; y < height; y++) {
      for (int x = 0; x < width; x++) {
        one.SetPixel(x, y, image.GetPixel(x, y, k));
      }
    }
    cels.Add(new Bitmap_16bitAlpha(one, false));
  }
}

BitmapStrip::~BitmapStrip() {
  Clear();
}

// Adds to the cels already held; call Clear first to replace them.
void BitmapStrip::LoadFromAsset(Asset& asset) {
  char magic[8];
  memset(magic, 0, sizeof(magic));
  if (asset.Read(magic, 8) != 8) {
    return;
  }
  Kind kind = kPlain;
  // Of the older forms only ZELMO_RL stores a count; the others keep this 1.
  uint32_t count = 1;
  if (memcmp(magic, "ZELMO_RL", 8) == 0) {
    if (BitmapFile::ReadU8(asset) != 'E') {
      asset.Close();
      return;
    }
    if (BitmapFile::ReadU32(asset) != 0) {
      return;
    }
    kind = kRle8;
    count = BitmapFile::ReadU32(asset);
  } else if (memcmp(magic, "ZELMO_AB", 8) == 0) {
    if (BitmapFile::ReadU8(asset) != 'M') {
      asset.Close();
      return;
    }
    if (BitmapFile::ReadU32(asset) != 0) {
      return;
    }
    kind = kWithAlpha;
  } else if (memcmp(magic, "ZELMO_BM", 8) == 0 || memcmp(magic, "ZELMO_AM", 8) == 0) {
    if (BitmapFile::ReadU32(asset) != 0) {
      return;
    }
    kind = magic[6] == 'B' ? kPlain : kAlphaOnly;
  } else {
    const ContainerMagic* found = nullptr;
    for (const ContainerMagic& container : kContainers) {
      if (memcmp(magic, container.magic, 8) == 0) {
        found = &container;
        break;
      }
    }
    if (!found || BitmapFile::ReadU32(asset) != 0) {
      return;
    }
    kind = found->kind;
    count = BitmapFile::ReadU32(asset);
  }
  if (count < 1) {
    count = 1;
  }
  // With 100 bytes left, a damaged count of a million is cut to 12 cels. With fewer than 8 bytes
  // left one cel is still added.
  const uint32_t possible = BitmapFile::BytesLeft(asset) / kSmallestBlock;
  if (count > possible) {
    count = possible > 0 ? possible : 1;
  }
  for (uint32_t i = 0; i < count; i++) {
    Bitmap* cel = MakeCel(kind);
    cel->ReadData(asset);
    cels.Add(cel);
  }
}

Bitmap* BitmapStrip::GetCel(int index) {
  const int n = cels.GetCount();
  if (n < 1) {
    return GetEmptyBitmap();
  }
  // The remainder keeps the sign of index: with 4 cels, 5 gives 1, while -1 gives -1 and becomes 3
  // below.
  int i = index % n;
  if (i < 0) {
    i += n;
  }
  return cels.Get(i);
}

Bitmap* BitmapStrip::GetFirstCel() {
  return cels.GetCount() > 0 ? cels.Get(0) : GetEmptyBitmap();
}

void BitmapStrip::Clear() {
  for (int i = 0; i < cels.GetCount(); i++) {
    delete cels.Get(i);
  }
  // Assigning a fresh array frees the item storage, not only the elements.
  cels = Array<Bitmap*>(64);
}

BitmapStrip* BitmapStrip::CreateFromImageFile(StringId name, int celCount) {
  Asset asset(name);
  Image image(asset, celCount);
  // The strip copies the pixels, so image and asset may end here; the caller owns the new strip.
  return new BitmapStrip(image);
}

Bitmap* BitmapStrip::GetEmptyBitmap() {
  static Bitmap_16bit empty;
  return &empty;
}

BitmapStrip* BitmapStrip::GetEmptyStrip() {
  // Empty handles share this object, so cels added to it would show up in all of them.
  static BitmapStrip empty;
  return &empty;
}
