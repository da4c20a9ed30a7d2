#ifndef ZELMO_PIXELCOLOR_H
#define ZELMO_PIXELCOLOR_H

#include <cstdint>

// The engine's pixel rules. Colours are RGB565 (red bits 11-15, green 5-10, blue 0-4); alphas
// are 0 (clear) to 255 (opaque). A modulation colour of 0xFFFF means "none": callers never
// pass it through ModulateColor, which would darken white by one step per channel.

// s multiplied by m channel by channel, each in its own width: (s * m) >> 5 for red and
// blue, >> 6 for green.
inline uint16_t ModulateColor(uint16_t s, uint16_t m) {
  const uint32_t red = (((s >> 11) & 31u) * ((m >> 11) & 31u)) >> 5;
  const uint32_t green = (((s >> 5) & 63u) * ((m >> 5) & 63u)) >> 6;
  const uint32_t blue = ((s & 31u) * (m & 31u)) >> 5;
  return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
}

// s laid over d with alpha a: a <= 2 keeps d, a >= 253 gives s, anything between mixes each
// channel as (s * a + d * (255 - a)) >> 8 in the channel's own width.
inline uint16_t BlendColor(uint16_t s, uint16_t d, uint32_t a) {
  if (a <= 2) {
    return d;
  }
  if (a >= 253) {
    return s;
  }
  const uint32_t b = 255 - a;
  const uint32_t red = (((s >> 11) & 31u) * a + ((d >> 11) & 31u) * b) >> 8;
  const uint32_t green = (((s >> 5) & 63u) * a + ((d >> 5) & 63u) * b) >> 8;
  const uint32_t blue = ((s & 31u) * a + (d & 31u) * b) >> 8;
  return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
}

#endif
