/*
 * Keeps the ARGB cels of one picture in a single block, fills it from a size, another image, a
 * bitmap or a decoder, and then reads, samples and reworks it. The width, height and cel count
 * must be set before AllocatePixels, which derives the storage size from them. A null pixels
 * pointer means there is no picture: GetPixelTotal turns it into 0, and the whole-picture
 * operations then do nothing. The colour adjustments rewrite each pixel in place through
 * ForEachColor, while Sharpen and Grow also read neighbouring pixels and therefore write to a
 * second buffer first.
 */
#include "Image.h"

#include <cmath>
#include <cstring>

#include "Asset.h"
#include "Bitmap.h"
#include "ImageDecoder.h"
#include "ImageDecoderRegistry.h"
#include "SystemSeam.h"

namespace {

// The most pixels one image holds: their bytes stay below INT32_MAX, which the 32-bit program
// could never allocate anyway.
const int64_t kMaxPixels = INT32_MAX / 4;

// Alphas below this count as clear in the bilinear sampling.
const float kClear = 1.1920929e-7f;

// a x b x c when every factor is at least 0 and the product is at most kMaxPixels, else -1.
int64_t PixelProduct(int64_t a, int64_t b, int64_t c) {
  if (a < 0 || b < 0 || c < 0) {
    return -1;
  }
  // Zero is answered before the divisions below, which would otherwise divide by an a or ab of 0.
  if (a == 0 || b == 0 || c == 0) {
    return 0;
  }
  // Dividing the limit instead of multiplying the factors keeps the test itself from overflowing.
  // For 40000 x 40000 the quotient 536870911 / 40000 is 13421, less than b, so the result is -1.
  if (a > kMaxPixels || b > kMaxPixels / a) {
    return -1;
  }
  const int64_t ab = a * b;
  if (c > kMaxPixels / ab) {
    return -1;
  }
  return ab * c;
}

// NaN counts as 0.
float Clamp01(float value) {
  if (!(value > 0.0f)) {
    return 0.0f;
  }
  if (value > 1.0f) {
    return 1.0f;
  }
  return value;
}

// Clamps before converting, so that no float outside the int range is ever converted.
int32_t ClampIndex(float value, int32_t last) {
  // The negated test catches NaN as well. An image without columns or rows arrives with last at -1
  // and gets index 0, which GetPixel then refuses.
  if (!(value > 0.0f) || last < 0) {
    return 0;
  }
  if (value >= static_cast<float>(last)) {
    return last;
  }
  return static_cast<int32_t>(value);
}

uint32_t Channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFFu;
}

// Truncates, so 0.5 becomes 127. Callers clamp to 0..1 first, because converting a float outside
// the integer's range is undefined.
uint32_t ToByte(float value) {
  return static_cast<uint32_t>(value * 255.0f) & 0xFFu;
}

struct SampleValue {
  float red;
  float green;
  float blue;
  float alpha;
};

SampleValue Split(uint32_t pixel) {
  const float scale = 0.003921569f;
  SampleValue s;
  s.red = static_cast<float>(Channel(pixel, 16)) * scale;
  s.green = static_cast<float>(Channel(pixel, 8)) * scale;
  s.blue = static_cast<float>(Channel(pixel, 0)) * scale;
  s.alpha = static_cast<float>(Channel(pixel, 24)) * scale;
  return s;
}

SampleValue Mix(const SampleValue& a, const SampleValue& b, float f) {
  SampleValue s;
  s.red = (1.0f - f) * a.red + f * b.red;
  s.green = (1.0f - f) * a.green + f * b.green;
  s.blue = (1.0f - f) * a.blue + f * b.blue;
  s.alpha = (1.0f - f) * a.alpha + f * b.alpha;
  return s;
}

// One row of the bilinear sample: a clear left sample takes the right one's values, a clear
// right sample the left one's.
SampleValue MixRow(SampleValue a, SampleValue b, float f) {
  // Clear pixels often carry a meaningless colour that would bleed into the mix. Clear black
  // beside opaque red at f 0.5 gives opaque red, not a half-transparent dark red. When both are
  // clear the result is clear too.
  if (a.alpha < kClear) {
    a = b;
  }
  if (b.alpha < kClear) {
    b = a;
  }
  return Mix(a, b, f);
}

}  // namespace

Image::Image() : width(0), height(0), pixels(nullptr), celCount(0), delays(64) {}

Image::Image(int newWidth, int newHeight)
    : width(newWidth), height(newHeight), pixels(nullptr), celCount(1), delays(64) {
  AllocatePixels();
}

Image::Image(int newWidth, int newHeight, int newCelCount)
    : width(newWidth), height(newHeight), pixels(nullptr), celCount(newCelCount), delays(64) {
  AllocatePixels();
}

// The members start out empty because CopyFrom allocates over pixels without freeing what was
// there.
Image::Image(const Image& other) : width(0), height(0), pixels(nullptr), celCount(0), delays(64) {
  CopyFrom(other);
}

Image& Image::operator=(const Image& other) {
  // Assigning an image to itself would otherwise free the very pixels that are about to be copied.
  if (this != &other) {
    ReleasePixels();
    CopyFrom(other);
    // CopyFrom returns before its own copy of the delays when the source has no pixels or storage
    // fails, so they are assigned here for those cases too.
    delays = other.delays;
  }
  return *this;
}

Image::Image(const Bitmap& source) : width(0), height(0), pixels(nullptr), celCount(0), delays(64) {
  // The bitmap interface has no const readers; reading a pixel changes nothing.
  Bitmap& bitmap = const_cast<Bitmap&>(source);
  width = bitmap.GetWidth(Transformation::None);
  height = bitmap.GetHeight(Transformation::None);
  celCount = 1;
  // AllocatePixels also succeeds for a bitmap of zero width or height but leaves pixels null,
  // hence the second test.
  if (!AllocatePixels() || !pixels) {
    return;
  }
  for (int32_t y = 0; y < height; y++) {
    for (int32_t x = 0; x < width; x++) {
      const uint32_t color = bitmap.GetPixelColor(x, y, Transformation::None);
      const uint32_t alpha = bitmap.GetPixelAlpha(x, y, Transformation::None);
      // Each RGB565 channel moves to the top of its byte without filling the low bits: white
      // 0xFFFF with alpha 255 becomes 0xFFF8FCF8.
      pixels[static_cast<int64_t>(y) * width + x] = (alpha << 24) | (((color >> 11) & 31u) << 19) |
                                                    (((color >> 5) & 63u) << 10) |
                                                    ((color & 31u) << 3);
    }
  }
}

Image::Image(Asset& asset) : width(0), height(0), pixels(nullptr), celCount(0), delays(64) {
  ImageDecoder* decoder = ImageDecoderRegistry::Create(asset);
  if (!decoder) {
    return;
  }
  width = decoder->GetWidth();
  height = decoder->GetHeight();
  celCount = decoder->GetCelCount();
  // A decoder that reports no pixels, or more than an image can hold, gives the empty image.
  if (PixelProduct(width, height, celCount) <= 0 || !AllocatePixels()) {
    width = height = celCount = 0;
    delete decoder;
    return;
  }
  // A product of 0 was turned away above, although AllocatePixels would have accepted it without
  // storage, so the decoder gets a real buffer here.
  decoder->ReadPixels(pixels);
  for (int32_t cel = 0; cel < celCount; cel++) {
    delays.Add(decoder->GetCelDelay(cel));
  }
  delete decoder;
}

Image::Image(Asset& asset, int newCelCount)
    : width(0), height(0), pixels(nullptr), celCount(newCelCount), delays(64) {
  ImageDecoder* decoder = ImageDecoderRegistry::Create(asset);
  if (!decoder) {
    return;
  }
  if (celCount < 1) {
    delete decoder;
    return;
  }
  const int32_t decodedWidth = decoder->GetWidth();
  const int32_t decodedHeight = decoder->GetHeight();
  const int32_t decodedCels = decoder->GetCelCount();
  if (celCount == 1) {
    celCount = decodedCels;
  }
  // The decoder writes its whole picture, which may hold more rows than the cels use (a
  // height that is not a multiple of the cel count): the storage is sized for the decoder.
  const int64_t decodedTotal = PixelProduct(decodedWidth, decodedHeight, decodedCels);
  if (celCount < 1 || decodedTotal <= 0) {
    celCount = celCount < 1 ? 0 : celCount;
    delete decoder;
    return;
  }
  uint32_t* storage = static_cast<uint32_t*>(
      SystemSeam::Allocate(static_cast<size_t>(decodedTotal), sizeof(uint32_t)));
  if (!storage) {
    delete decoder;
    return;
  }
  std::memset(storage, 0, static_cast<size_t>(decodedTotal) * sizeof(uint32_t));
  decoder->ReadPixels(storage);
  delete decoder;
  pixels = storage;
  // The size is set only once the storage exists, so the early returns above leave the image at 0
  // x 0.
  width = decodedWidth;
  // Integer division drops leftover rows: a single decoded cel 100 rows high, split into 3, gives
  // cels of 33 rows, and the last row stays in the storage unused. More cels than rows give height
  // 0.
  height = decodedHeight / celCount;
}

Image::~Image() {
  ReleasePixels();
}

// Counts the pixels that can be addressed, which may be fewer than the storage holds after the
// stacked-cel constructor. An image may keep a size without having pixels, so the pointer is
// tested first.
int64_t Image::GetPixelTotal() const {
  if (!pixels) {
    return 0;
  }
  const int64_t total = PixelProduct(width, height, celCount);
  return total < 0 ? 0 : total;
}

// Overwrites pixels without freeing it, so the caller must have released any earlier storage.
bool Image::AllocatePixels() {
  const int64_t total = PixelProduct(width, height, celCount);
  if (total < 0) {
    width = height = celCount = 0;
    return false;
  }
  // An empty product counts as success: the sizes are kept and pixels stays null, so a true result
  // alone does not promise storage.
  if (total == 0) {
    return true;
  }
  pixels =
      static_cast<uint32_t*>(SystemSeam::Allocate(static_cast<size_t>(total), sizeof(uint32_t)));
  if (!pixels) {
    width = height = celCount = 0;
    return false;
  }
  std::memset(pixels, 0, static_cast<size_t>(total) * sizeof(uint32_t));
  return true;
}

// Only the pixels go; the sizes stay until the caller sets new ones. The null pointer keeps the
// destructor from freeing the old block a second time.
void Image::ReleasePixels() {
  SystemSeam::Free(pixels);
  pixels = nullptr;
}

// Expects pixels to be null already. A source without pixels still passes on its sizes and cel
// count.
void Image::CopyFrom(const Image& other) {
  width = other.width;
  height = other.height;
  celCount = other.celCount;
  const int64_t total = other.GetPixelTotal();
  if (total < 1) {
    return;
  }
  if (!AllocatePixels()) {
    return;
  }
  std::memcpy(pixels, other.pixels, static_cast<size_t>(total) * sizeof(uint32_t));
  delays = other.delays;
}

float Image::GetCelDelay(int cel) const {
  // The list of delays can be shorter than the cel count, since only decoding with the decoder's
  // own cels fills it, so both limits are tested.
  if (cel < 0 || cel >= celCount || cel >= delays.GetCount()) {
    return 0.0f;
  }
  return delays.Get(cel);
}

uint32_t Image::GetPixel(int x, int y) const {
  return GetPixel(x, y, 0);
}

uint32_t Image::GetPixel(int x, int y, int cel) const {
  // Sample relies on this returning 0 for an image without pixels. In a 4 x 3 image, pixel (1, 2)
  // of cel 1 lies at (1 * 3 + 2) * 4 + 1 = 21.
  if (!pixels || x < 0 || y < 0 || cel < 0 || x >= width || y >= height || cel >= celCount) {
    return 0;
  }
  return pixels[(static_cast<int64_t>(cel) * height + y) * width + x];
}

void Image::SetPixel(int x, int y, uint32_t value) {
  SetPixel(x, y, 0, value);
}

void Image::SetPixel(int x, int y, int cel, uint32_t value) {
  if (!pixels || x < 0 || y < 0 || cel < 0 || x >= width || y >= height || cel >= celCount) {
    return;
  }
  pixels[(static_cast<int64_t>(cel) * height + y) * width + x] = value;
}

// The operation changes three local channels through pointers, and whatever it leaves untouched is
// written back as read. Results may leave 0..1, since clamping comes afterwards. Clear pixels are
// processed as well.
template <class Operation>
void Image::ForEachColor(Operation operation) {
  const int64_t total = GetPixelTotal();
  for (int64_t i = 0; i < total; i++) {
    const uint32_t p = pixels[i];
    float r = static_cast<float>(Channel(p, 16)) / 255.0f;
    float g = static_cast<float>(Channel(p, 8)) / 255.0f;
    float b = static_cast<float>(Channel(p, 0)) / 255.0f;
    operation(&r, &g, &b);
    pixels[i] = (p & 0xFF000000u) | (ToByte(Clamp01(r)) << 16) | (ToByte(Clamp01(g)) << 8) |
                ToByte(Clamp01(b));
  }
}

void Image::AdjustContrast(float factor) {
  // Values move away from or towards the middle grey 0.5: with factor 2, channel 191 (0.749)
  // becomes 0.998 and is stored as 254. Factor 0 turns every channel into 127.
  ForEachColor([factor](float* r, float* g, float* b) {
    *r = factor * (*r - 0.5f) + 0.5f;
    *g = factor * (*g - 0.5f) + 0.5f;
    *b = factor * (*b - 0.5f) + 0.5f;
  });
}

void Image::AdjustBrightness(float offset) {
  ForEachColor([offset](float* r, float* g, float* b) {
    *r += offset;
    *g += offset;
    *b += offset;
  });
}

void Image::ShiftHue(float amount) {
  ForEachColor([amount](float* r, float* g, float* b) {
    float h, s, v;
    RGBToHSV(*r, *g, *b, &h, &s, &v);
    // The remainder has the sign of the sum, so a turn backwards needs the correction below: hue
    // 0.1 shifted by -0.3 gives -0.2, then 0.8.
    h = std::fmod(h + amount, 1.0f);
    if (h < 0.0f) {
      h += 1.0f;
    }
    HSVToRGB(h, s, v, r, g, b);
  });
}

void Image::AdjustSaturation(float amount) {
  ForEachColor([amount](float* r, float* g, float* b) {
    float h, s, v;
    RGBToHSV(*r, *g, *b, &h, &s, &v);
    // A sum above 1 makes the lowest channel negative, and ForEachColor clamps it to 0. A grey has
    // hue 0, so a positive amount tints it red; black stays black.
    HSVToRGB(h, s + amount, v, r, g, b);
  });
}

void Image::Sample(int cel, float x, float y, float* red, float* green, float* blue,
                   float* alpha) const {
  // The left and upper pixel are clamped into the image, and so are their right and lower
  // partners, so in the last column or row a pixel is mixed with itself.
  const int32_t x0 = ClampIndex(std::trunc(x), width - 1);
  const int32_t y0 = ClampIndex(std::trunc(y), height - 1);
  const int32_t x1 = ClampIndex(static_cast<float>(x0) + 1.0f, width - 1);
  const int32_t y1 = ClampIndex(static_cast<float>(y0) + 1.0f, height - 1);
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);

  // Mixes along x in two rows, then the two results along y. At x = 2.25 column 2 counts for 0.75
  // and column 3 for 0.25, unless one of them is clear.
  const SampleValue top = MixRow(Split(GetPixel(x0, y0, cel)), Split(GetPixel(x1, y0, cel)), fx);
  const SampleValue bottom = MixRow(Split(GetPixel(x0, y1, cel)), Split(GetPixel(x1, y1, cel)), fx);
  const SampleValue result = MixRow(top, bottom, fy);
  *red = result.red;
  *green = result.green;
  *blue = result.blue;
  *alpha = result.alpha;
}

void Image::Sharpen(float radius) {
  const int64_t total = GetPixelTotal();
  if (total < 1) {
    return;
  }
  // Sample reads neighbours from pixels, so the results must go elsewhere until every pixel is
  // done. If the memory is missing, the picture stays unchanged.
  uint32_t* result =
      static_cast<uint32_t*>(SystemSeam::Allocate(static_cast<size_t>(total), sizeof(uint32_t)));
  if (!result) {
    return;
  }
  for (int32_t cel = 0; cel < celCount; cel++) {
    for (int32_t y = 0; y < height; y++) {
      for (int32_t x = 0; x < width; x++) {
        const int64_t index = (static_cast<int64_t>(cel) * height + y) * width + x;
        const uint32_t p = pixels[index];
        // Clear pixels still have to be copied, because the new buffer replaces the whole picture.
        if ((p >> 24) == 0) {
          result[index] = p;
          continue;
        }
        const float centreRed = static_cast<float>(Channel(p, 16)) / 255.0f;
        const float centreGreen = static_cast<float>(Channel(p, 8)) / 255.0f;
        const float centreBlue = static_cast<float>(Channel(p, 0)) / 255.0f;
        float r = 0.0f, g = 0.0f, b = 0.0f;
        for (int dy = -1; dy <= 1; dy++) {
          for (int dx = -1; dx <= 1; dx++) {
            float sr, sg, sb, sa;
            Sample(cel, static_cast<float>(x) + static_cast<float>(dx) * radius,
                   static_cast<float>(y) + static_cast<float>(dy) * radius, &sr, &sg, &sb, &sa);
            // A clear sample takes the centre's colour instead of counting as black. In a flat
            // area of value c, one black sample would give 9c - 7c = 2c and draw a bright edge
            // around the shape.
            if (sa < kClear) {
              sr = centreRed;
              sg = centreGreen;
              sb = centreBlue;
            }
            // The nine weights add up to 1, so a flat area keeps its colour. A centre of 0.6 among
            // samples of 0.5 gives 5.4 - 4.0 = 1.4, which is clamped to 1.
            const float weight = (dx == 0 && dy == 0) ? 9.0f : -1.0f;
            r += weight * sr;
            g += weight * sg;
            b += weight * sb;
          }
        }
        result[index] = (p & 0xFF000000u) | (ToByte(Clamp01(r)) << 16) | (ToByte(Clamp01(g)) << 8) |
                        ToByte(Clamp01(b));
      }
    }
  }
  // The image takes ownership of the new buffer here, so pointers obtained earlier from GetPixels
  // no longer hold.
  SystemSeam::Free(pixels);
  pixels = result;
}

void Image::Grow(int passes) {
  const int64_t total = GetPixelTotal();
  if (total < 1) {
    return;
  }
  const int64_t celPixels = static_cast<int64_t>(width) * height;
  // One cel's worth is enough, because cels are handled one at a time and never grow into each
  // other.
  uint32_t* buffer = static_cast<uint32_t*>(
      SystemSeam::Allocate(static_cast<size_t>(celPixels), sizeof(uint32_t)));
  if (!buffer) {
    return;
  }
  for (int pass = 0; pass < passes; pass++) {
    for (int32_t cel = 0; cel < celCount; cel++) {
      uint32_t* source = pixels + celPixels * cel;
      for (int32_t y = 0; y < height; y++) {
        for (int32_t x = 0; x < width; x++) {
          const int64_t index = static_cast<int64_t>(y) * width + x;
          uint32_t value = source[index];
          if ((value >> 24) == 0) {
            // At the border the neighbour becomes the pixel itself, which is clear and so is
            // passed over below.
            const int32_t left = x > 0 ? x - 1 : 0;
            const int32_t right = x + 1 < width ? x + 1 : width - 1;
            const int32_t up = y > 0 ? y - 1 : 0;
            const int32_t down = y + 1 < height ? y + 1 : height - 1;
            const int64_t neighbours[4] = {
                static_cast<int64_t>(y) * width + left, static_cast<int64_t>(y) * width + right,
                static_cast<int64_t>(up) * width + x, static_cast<int64_t>(down) * width + x};
            for (int64_t n : neighbours) {
              if ((source[n] >> 24) != 0) {
                value = source[n];
                break;
              }
            }
          }
          buffer[index] = value;
        }
      }
      // Copied back only when the cel is complete, so each pass spreads by one pixel: a lone pixel
      // with room around it becomes 5 after one pass and 13 after two.
      std::memcpy(source, buffer, static_cast<size_t>(celPixels) * sizeof(uint32_t));
    }
  }
  SystemSeam::Free(buffer);
}

void Image::RGBToHSV(float r, float g, float b, float* h, float* s, float* v) {
  float max = r;
  if (g > max) max = g;
  if (b > max) max = b;
  float min = r;
  if (g < min) min = g;
  if (b < min) min = b;
  const float d = max - min;

  float hue = 0.0f;
  if (max != min) {
    // The strongest channel picks the base (red 0, green 2, blue 4) and the other two the offset.
    // For (0, 0.5, 1) that is -0.5 + 4 = 3.5, or 210 degrees, stored as about 0.583. Red with more
    // blue than green starts out negative and is wrapped.
    if (r == max) {
      hue = (g - b) / d;
    } else if (g == max) {
      hue = (b - r) / d + 2.0f;
    } else {
      hue = (r - g) / d + 4.0f;
    }
    hue *= 60.0f;
    while (hue < 0.0f) hue += 360.0f;
    while (hue > 360.0f) hue -= 360.0f;
  }
  *h = hue * 0.0027777778f;

  // Black divides 0 by 0, and the negated test turns that NaN into saturation 1. The value of 0
  // still brings it back as black.
  float saturation = d / max;
  if (!(saturation < 1.0f)) saturation = 1.0f;
  if (!(saturation > 0.0f)) saturation = 0.0f;
  *s = saturation;
  *v = max;
}

void Image::HSVToRGB(float h, float s, float v, float* r, float* g, float* b) {
  // A hue that is NaN fails the range test below, so in ShiftHue the pixel keeps its colour.
  const float sector = std::floor(h * 6.0f);
  // Only sectors 0 to 6 (hue 1.0 falls in 6, the same colours as 0) give a colour.
  if (!(sector >= 0.0f && sector <= 6.0f)) {
    return;
  }
  const int i = static_cast<int>(sector);
  float f = h * 6.0f - sector;
  // In even sectors the middle channel rises and in odd ones it falls; flipping the fraction lets
  // one formula for n serve both. Hue 0.583 with s and v at 1 gives sector 3, f 0.5, n 0.5 and so
  // (0, 0.5, 1).
  if ((i & 1) == 0) {
    f = 1.0f - f;
  }
  const float p = (1.0f - s) * v;
  const float n = (1.0f - f * s) * v;
  switch (i) {
    case 0:
    case 6:
      *r = v, *g = n, *b = p;
      break;
    case 1:
      *r = n, *g = v, *b = p;
      break;
    case 2:
      *r = p, *g = v, *b = n;
      break;
    case 3:
      *r = p, *g = n, *b = v;
      break;
    case 4:
      *r = n, *g = p, *b = v;
      break;
    // Only sector 5 gets here, since the range test has already excluded everything outside 0 to
    // 6.
    default:
      *r = v, *g = p, *b = n;
      break;
  }
}
