#ifndef ZELMO_COLORQUANTIZATION_H
#define ZELMO_COLORQUANTIZATION_H

#include <cstdint>

#include "Array.h"

class Image;

// Turns 32-bit ARGB pictures (alpha bits 24-31, red 16-23, green 8-15, blue 0-7; visible means
// alpha not 0, opaque alpha 255, translucent anything between) into the engine's compact
// picture data: RGB565 colours with error diffusion, palettes of at most 255 colours by median
// cut, palette indexes, and the streams of Bitmap_RLE8 and Bitmap_RLE16.
//
// Nothing here reports an error. Sizes below 1 and null arrays do nothing; when memory runs
// out a function leaves its output as it was (a count of 0, an empty conversion).

// The truncation of an ARGB pixel to RGB565.
inline uint16_t ToRGB565(uint32_t p) {
  return static_cast<uint16_t>(((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu));
}

// One colour of the median cut, 3 bytes.
struct ColorTriplet {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

// The RGB565 colour of every pixel into out (width x height values), with Floyd-Steinberg
// diffusion of the truncation error. The error is written into the source pixels' colour
// bytes as it goes (their alpha bytes stay): the source changes.
void DitherTo565(uint32_t* pixels, int width, int height, uint16_t* out);

// The RGB565 colours of cel 0 of the image (width x height values) as DitherTo565 gives them,
// worked on a copy so that the image keeps its colours; an image without pixels gives 0
// everywhere. False, with out untouched, when memory ran out.
bool DitherImageTo565(const Image& image, uint16_t* out);

// The index of the palette entry nearest to color by squared RGB distance (alpha ignored); the
// first of equally near entries, and 0 for an empty palette.
uint8_t FindNearestColor(uint32_t color, const uint32_t* palette, int count);

// FindNearestColor of each of rows x columns pixels, in order.
void MapToPalette(int rows, const uint32_t* pixels, uint8_t* out, int columns,
                  const uint32_t* palette, int count);

// Palette indexes of width x height pixels with error diffusion onto the palette, worked on a
// private copy (the source does not change). Clear pixels get index 0 and neither give nor
// take any error.
void DitherToPalette(const uint32_t* palette, int width, const uint32_t* pixels, int height,
                     int count, uint8_t* out);

// At most maxColours average colours of the triplets by median cut, appended to out, the box
// of the largest extent first. Reorders the triplets.
void MedianCutQuantize(ColorTriplet* triplets, int count, Array<ColorTriplet>& out, int maxColours);

// The RGB565 palette of the visible pixels (at most maxColours different colours, found at
// RGB565 precision) into palette, which has room for maxColours; returns the count.
int QuantizeToPalette(int width, const uint32_t* pixels, int height, uint16_t* palette,
                      int maxColours);
// As QuantizeToPalette at full 8-bit precision; the entries are opaque ARGB.
int QuantizeToARGBPalette(int width, const uint32_t* pixels, int height, uint32_t* palette,
                          int maxColours);
// The RGB565 palette of every pixel of an RGB565 picture.
int QuantizeRGB565Image(const uint16_t* pixels, int width, int height, uint16_t* palette,
                        int maxColours);

// As FindNearestColor over RGB565 colours, the channel differences scaled to 8 bits.
uint8_t FindNearestColor565(uint16_t color, const uint16_t* palette, int count);
// FindNearestColor565 of each of width x height pixels, in order.
void MapRGB565ToPalette(const uint16_t* pixels, int width, int height, const uint16_t* palette,
                        int count, uint8_t* out);
// The sum of the absolute red, green and blue differences in RGB565 units.
int ColorDistance565(uint16_t a, uint16_t b);

// The fields of a Bitmap_RLE8 made from an image. The streams are owned (SystemSeam memory)
// until a bitmap takes them over by nulling the pointers; the destructor frees what is left.
struct RLE8Conversion {
  RLE8Conversion();
  ~RLE8Conversion();
  // Frees the streams and sets every field to 0.
  void Release();

  uint16_t width;
  uint16_t height;
  uint16_t dataOffsetX;
  uint16_t dataOffsetY;
  uint16_t dataWidth;
  uint16_t dataHeight;
  bool transparent;
  uint32_t colorStreamSize;
  uint8_t* colorStream;
  uint32_t alphaStreamSize;
  uint8_t* alphaStream;
  int32_t paletteCount;
  uint16_t palette[255];

 private:
  RLE8Conversion(const RLE8Conversion&) = delete;
  RLE8Conversion& operator=(const RLE8Conversion&) = delete;
};

// The fields of a Bitmap_RLE16 made from an image, owned as in RLE8Conversion.
struct RLE16Conversion {
  RLE16Conversion();
  ~RLE16Conversion();
  void Release();

  uint32_t opaqueStreamSize;
  uint8_t* opaqueStream;
  uint32_t translucentStreamSize;
  uint8_t* translucentStream;
  uint16_t dataWidth;
  uint16_t dataHeight;
  uint16_t dataOffsetX;
  uint16_t dataOffsetY;

 private:
  RLE16Conversion(const RLE16Conversion&) = delete;
  RLE16Conversion& operator=(const RLE16Conversion&) = delete;
};

// Cel 0 of the image as palette (at most 255 colours, by QuantizeToPalette), colour stream and
// alpha stream over the bounding box of its visible pixels; with dither the indexes come from
// DitherToPalette, else from the nearest colour. The result is replaced. An image too large for
// the 16-bit fields (a side above 65535) or without width or height gives an all-zero result;
// one without visible pixels keeps only its width and height.
void ConvertToRLE8(const Image& image, RLE8Conversion& result, bool dither);

// Cel 0 of the image as opaque and translucent streams over the bounding box of its visible
// pixels, colours truncated or (with dither) diffused over the whole picture; the image itself
// never changes. Runs longer than the 16-bit fields hold are split into several groups. A side
// above 65535 or no visible pixel gives an all-zero result.
void ConvertToRLE16(const Image& image, RLE16Conversion& result, bool dither);

#endif
