// Fuzz entry point of Image over whatever a decoder reports, and of every conversion of the
// result. The engine ships no picture decoder, so the input is a file of the tests' own format
// (TestImageFormat.h) without its magic: int32 width, height, cel count, the delays and the
// pixels. The first byte picks the dithering, the cel count of the stacking constructor and a
// sharpening radius. Pictures above 64K pixels are left to the unit tests (they only cost
// memory here). The run-length round trip must hold for any picture: the alpha of every
// pixel comes back exactly, and RLE16 colours too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "../image/TestImageFormat.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_16bitAlphaCrop.h"
#include "Bitmap_Alpha.h"
#include "Bitmap_RLE16.h"
#include "Bitmap_RLE8.h"
#include "ColorQuantization.h"
#include "Image.h"
#include "PixelColor.h"
#include "StaticBuffer.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void Convert(const Image& image, bool dither) {
  const int w = image.GetWidth(), h = image.GetHeight();
  Bitmap_RLE8 rle8(image, dither);
  Bitmap_RLE16 rle16(image, dither);
  Bitmap_16bitAlpha copied(w, h);
  copied.Clear();
  rle8.Copy(&copied, 0, 0, 0xFFFF, Transformation::None);
  Bitmap_16bit blitted(w, h);
  blitted.Clear();
  rle16.Blit(&blitted, 0, 0, 0xFFFF, 255, Transformation::None, false);
  std::vector<uint16_t> dithered(static_cast<size_t>(w) * h + 1);
  Check(DitherImageTo565(image, dithered.data()));
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const uint32_t p = image.GetPixel(x, y);
      const uint32_t a = p >> 24;
      const uint16_t c = dither ? dithered[static_cast<size_t>(y) * w + x] : ToRGB565(p);
      Check(rle8.GetPixelAlpha(x, y, Transformation::None) == a);
      Check(copied.GetPixelAlpha(x, y, Transformation::None) == a);
      Check(rle16.GetPixelAlpha(x, y, Transformation::None) == a);
      Check(blitted.GetPixelColor(x, y, Transformation::None) == (a ? BlendColor(c, 0, a) : 0));
    }
  }
  Bitmap_16bit plain(image, dither);
  Bitmap_16bitAlphaCrop crop(image, dither);
  Bitmap_16bitAlphaCrop masked(image, image, dither);
  Bitmap_Alpha mask(image, dither);
  Bitmap_16bitAlpha target(17, 9);
  crop.Blit(&target, -3, 2, 0xFFFF, 200, Transformation::Rotate90, false);
  masked.Blit(&target, 1, -1, 0x8410, 255, Transformation::None, false);
  mask.Blit(&target, 0, 0, 0x07E0, 255, Transformation::None, false);
  rle8.Blit(&target, -2, -2, 0x1234, 128, Transformation::None, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 13 || size > (1u << 18)) {
    return 0;
  }
  int32_t header[3];
  std::memcpy(header, data + 1, sizeof header);
  for (int32_t v : header) {
    if (v < -1 || v > 4096) {
      return 0;
    }
  }
  const int64_t total = static_cast<int64_t>(header[0]) * header[1] * header[2];
  if (header[2] > 64 || total > (1 << 16)) {
    return 0;
  }
  testimage::Register();
  std::vector<uint8_t> file(8 + size - 1);
  std::memcpy(file.data(), "ZTESTIMG", 8);
  std::memcpy(file.data() + 8, data + 1, size - 1);
  StaticBuffer buffer(file.data(), static_cast<int32_t>(file.size()));
  Asset asset(&buffer);

  const bool dither = data[0] & 1;
  Image image(asset);
  Image stacked(asset, (data[0] >> 1) & 7);
  Check(image.GetCelCount() == 0 || image.GetPixels() != nullptr);
  Convert(image, dither);
  Convert(stacked, !dither);

  // The colour operations on copies, every cel.
  const float radius = static_cast<float>(data[0] >> 4) * 0.75f;
  Image work(image);
  work.Sharpen(radius);
  work.Grow(2);
  work.ShiftHue(radius - 3.0f);
  work.AdjustSaturation(radius - 5.0f);
  work.AdjustContrast(radius);
  work.AdjustBrightness(-radius / 10.0f);
  Image other = stacked;
  other.Sharpen(-radius);
  other = work;
  float r, g, b, a;
  other.Sample(0, radius * 3.0f - 5.0f, radius - 2.0f, &r, &g, &b, &a);
  return 0;
}
