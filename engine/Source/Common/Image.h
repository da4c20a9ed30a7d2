#ifndef ZELMO_IMAGE_H
#define ZELMO_IMAGE_H

#include <cstdint>

#include "Array.h"

class Asset;
class Bitmap;

// The engine's working picture for conversion: 32-bit ARGB pixels (alpha in bits 24-31, red
// 16-23, green 8-15, blue 0-7), one or more cels of width x height stored one after the other,
// and an optional delay per cel. Pixel (x, y) of cel c is pixels[(c * height + y) * width + x].
// Pictures in foreign formats arrive through the ImageDecoderRegistry; the bitmap kinds are
// made from an Image.
//
// Nothing here reports an error. Storage that cannot be allocated, negative sizes and
// pictures above 2^29 pixels give an image without pixels (size 0 x 0 unless a constructor
// says otherwise); reads outside the image give 0 and writes outside it are ignored.
//
// The colour operations walk every pixel of every cel, take each channel as c / 255 and write
// it back as the truncation of value x 255; alpha is never changed.
class Image {
 public:
  // 0 x 0, no pixels, no cels.
  Image();
  // One cel, every pixel 0.
  Image(int width, int height);
  // celCount cels, every pixel 0; no storage when celCount is 0.
  Image(int width, int height, int celCount);
  Image(const Image& other);
  Image& operator=(const Image& other);
  // One cel of the bitmap as it stands untransformed; the RGB565 channels fill the top bits of
  // their bytes (low bits 0) and alpha comes from GetPixelAlpha.
  explicit Image(const Bitmap& bitmap);
  // Through the registry: the decoder's size, cels, pixels and one delay per cel; the empty
  // image when no decoder accepts the asset.
  explicit Image(Asset& asset);
  // The decoded picture taken as celCount cels stacked one above the other (celCount 1 takes
  // the decoder's cel count), without delays. Without a decoder, or with a celCount below 1,
  // the image is 0 x 0 without pixels and keeps celCount as its cel count.
  Image(Asset& asset, int celCount);
  ~Image();

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  // Null when the image has no pixels.
  uint32_t* GetPixels() { return pixels; }
  const uint32_t* GetPixels() const { return pixels; }
  int GetCelCount() const { return celCount; }
  // 0 for a cel outside the image or without a delay.
  float GetCelDelay(int cel) const;

  // The forms without a cel read and write cel 0.
  uint32_t GetPixel(int x, int y) const;
  uint32_t GetPixel(int x, int y, int cel) const;
  void SetPixel(int x, int y, uint32_t value);
  void SetPixel(int x, int y, int cel, uint32_t value);

  // Each colour channel c becomes clamp(factor x (c - 0.5) + 0.5, 0, 1).
  void AdjustContrast(float factor);
  // Each colour channel c becomes clamp(c + offset, 0, 1).
  void AdjustBrightness(float offset);
  // Turns the hue by amount (a fraction of a full turn, either way).
  void ShiftHue(float amount);
  // Adds amount to the saturation (not clamped; the channels are).
  void AdjustSaturation(float amount);
  // A 3 x 3 sharpening kernel whose outer samples lie radius pixels from the centre, read
  // bilinearly from the unchanged picture; clear pixels stay as they are.
  void Sharpen(float radius);
  // Each pass gives every clear pixel the whole value of its first visible neighbour (left,
  // right, above, below, clamped at the border), reading the picture as it was before the pass.
  void Grow(int passes);
  // The bilinear sample of the cel at (x, y), channels in 0..1, with clear samples left out of
  // the mix; all 0 for an image without pixels.
  void Sample(int cel, float x, float y, float* red, float* green, float* blue, float* alpha) const;

  // All values in 0..1; hue is a fraction of a full turn. HSVToRGB leaves its outputs as they
  // were for a hue below 0 or at 7/6 and above (1.0 gives the colours of 0).
  static void RGBToHSV(float r, float g, float b, float* h, float* s, float* v);
  static void HSVToRGB(float h, float s, float v, float* r, float* g, float* b);

 private:
  // Storage for width x height x celCount zeroed pixels; false (and the image left without
  // pixels) when the sizes are negative, too large or the memory is not there.
  bool AllocatePixels();
  void ReleasePixels();
  void CopyFrom(const Image& other);
  // Applies f (r, g, b) to the colour channels of every pixel, clamping the results to 0..1.
  template <class Operation>
  void ForEachColor(Operation operation);
  int64_t GetPixelTotal() const;

  int32_t width;
  int32_t height;
  uint32_t* pixels;
  int32_t celCount;
  Array<float> delays;
};

#endif
