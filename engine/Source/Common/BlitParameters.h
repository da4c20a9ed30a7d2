#ifndef ZELMO_BLITPARAMETERS_H
#define ZELMO_BLITPARAMETERS_H

#include <cstdint>

// One draw, handed from the bitmap dispatch to a blitter kernel. The caller clips before it
// fills the record: a kernel trusts every field and tests only that width and height are
// above 0. Every array points at its stored pixel (0, 0); alpha maps share the layout of the
// colour data they belong to.
//
// srcX and srcY are the top left of the drawn area in the source as the transformation shows
// it, counted from the stored rectangle; width and height are in target pixels.
struct BlitParameters {
  uint16_t color;  // modulation colour (0xFFFF = none); for the fill kernels the fill colour
  uint8_t alpha;   // global alpha; for the fill kernels the fill alpha
  const uint16_t* srcColor;
  const uint8_t* srcAlpha;
  uint16_t* dstColor;
  uint8_t* dstAlpha;
  int32_t srcStride;  // stored source width
  int32_t srcRows;    // stored source height
  int32_t dstStride;
  int32_t srcX;
  int32_t srcY;
  int32_t width;
  int32_t height;
  int32_t dstX;
  int32_t dstY;
};

#endif
