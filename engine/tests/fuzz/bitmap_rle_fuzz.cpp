// Fuzz entry point of the run-length bitmap readers and their drawing. The first byte picks
// the kind (bit 0: Bitmap_RLE8 or Bitmap_RLE16) and whether the rest is a whole picture file
// (bit 1) or a bare data block; the next five bytes give a placement, a modulation colour and a
// global alpha. The picture is then drawn every way into small targets, looked up pixel by
// pixel, written back and read again.
#include <cstddef>
#include <cstdint>

#include "Asset.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_RLE16.h"
#include "Bitmap_RLE8.h"
#include "DynamicBuffer.h"
#include "StaticBuffer.h"

namespace {

void Exercise(Bitmap& bitmap, int x, int y, uint16_t color, uint8_t alpha) {
  Bitmap_16bitAlpha target(24, 16);
  target.Clear();
  Bitmap_16bit plain(7, 5);
  plain.Clear();
  for (int t = 0; t < 7; t++) {
    const Transformation tr = static_cast<Transformation>(t);
    bitmap.Blit(&target, x, y, color, alpha, tr, false);
    bitmap.Blit(&target, x, y, color, alpha, tr, true);
    bitmap.Blit(1, 2, 5, 3, &target, x, y, color, alpha, tr, t & 1);
    bitmap.Copy(&target, x, y, color, tr);
    bitmap.Copy(2, 1, 9, 4, &plain, x, y, color, tr);
    bitmap.Blit(&plain, -x, -y, color, 255, tr, false);
  }
  for (int py = -1; py < 40; py++) {
    for (int px = -1; px < 40; px++) {
      bitmap.GetPixelAlpha(px, py, static_cast<Transformation>((px + py) & 7));
    }
  }
}

template <class Kind>
void Run(const uint8_t* data, size_t size, bool wholeFile, int x, int y, uint16_t color,
         uint8_t alpha) {
  StaticBuffer input(data, static_cast<int32_t>(size));
  Asset asset(&input);
  Kind bitmap;
  if (wholeFile) {
    bitmap.Load(asset);
  } else {
    asset.Open();
    bitmap.ReadData(asset);
  }
  Exercise(bitmap, x, y, color, alpha);

  DynamicBuffer written(256);
  Asset out(&written);
  out.Create();
  bitmap.WriteData(out);
  StaticBuffer again(written);
  Asset in(&again);
  in.Open();
  Kind copy;
  copy.ReadData(in);
  Exercise(copy, y, x, 0xFFFF, 255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6 || size > (1u << 20)) {
    return 0;
  }
  const int x = static_cast<int8_t>(data[1]) / 4;
  const int y = static_cast<int8_t>(data[2]) / 4;
  const uint16_t color = static_cast<uint16_t>(data[3] | data[4] << 8);
  const uint8_t alpha = data[5];
  const bool wholeFile = (data[0] & 2) != 0;
  if (data[0] & 1) {
    Run<Bitmap_RLE16>(data + 6, size - 6, wholeFile, x, y, color, alpha);
  } else {
    Run<Bitmap_RLE8>(data + 6, size - 6, wholeFile, x, y, color, alpha);
  }
  return 0;
}
