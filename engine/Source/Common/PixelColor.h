#ifndef ZELMO_PIXELCOLOR_H
#define ZELMO_PIXELCOLOR_H

#include <cstdint>

// The engine's pixel rules. Colours are RGB565 (red bits 11-15, green 5-10, blue 0-4); alphas
// are 0 (clear) to 255 (opaque). A modulation colour of 0xFFFF means "none": callers never
// pass it through ModulateColor, which would darken white by one step per channel.
//
// Every intermediate value of these rules fits 16 bits, and they are written in 16-bit
// arithmetic: a loop over pixels then compiles to eight pixels per SSE2 operation.

// s multiplied by m channel by channel, each in its own width: (s * m) >> 5 for red and
// blue, >> 6 for green.
inline uint16_t ModulateColor(uint16_t s, uint16_t m) {
  const uint16_t red = static_cast<uint16_t>((s >> 11) * (m >> 11)) >> 5;
  const uint16_t green = static_cast<uint16_t>(((s >> 5) & 63) * ((m >> 5) & 63)) >> 6;
  const uint16_t blue = static_cast<uint16_t>((s & 31) * (m & 31)) >> 5;
  return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
}

// The mix of BlendColor without its thresholds: (s * a + d * (255 - a)) >> 8 for each channel
// in its own width, for any a from 0 to 255. Every product and sum stays below 2^16, so a loop
// over pixels compiles to SSE2 16-bit lanes; a loop under one alpha makes its weights once.
struct MixWeights {
  uint16_t source;  // a
  uint16_t target;  // 255 - a
  explicit MixWeights(uint16_t a) : source(a), target(static_cast<uint16_t>(255 - a)) {}
};

inline uint16_t MixColor(uint16_t s, uint16_t d, const MixWeights& w) {
  const uint16_t red = static_cast<uint16_t>((s >> 11) * w.source + (d >> 11) * w.target) >> 8;
  const uint16_t green =
      static_cast<uint16_t>(((s >> 5) & 63) * w.source + ((d >> 5) & 63) * w.target) >> 8;
  const uint16_t blue = static_cast<uint16_t>((s & 31) * w.source + (d & 31) * w.target) >> 8;
  return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
}

inline uint16_t MixColor(uint16_t s, uint16_t d, uint16_t a) {
  return MixColor(s, d, MixWeights(a));
}

// MixColor for one pixel at a time on a 64-bit machine: the three channels spread 21 bits
// apart in one 64-bit word (blue at bit 0, green at 21, red at 43; one multiplication makes
// the three copies of the colour that the mask picks them from), so one multiplication by a
// mixes all three, and a last one gathers the results back into RGB565.
inline uint16_t MixColorWide(uint16_t s, uint16_t d, uint32_t a) {
  const uint64_t kSpread = 0x0000000100010001ull;
  const uint64_t kFields = 0x0000F80007E0001Full;
  const uint64_t spreadS = (s * kSpread) & kFields;
  const uint64_t spreadD = (d * kSpread) & kFields;
  const uint64_t sums = (spreadD << 8) - spreadD + (spreadS - spreadD) * a;
  return static_cast<uint16_t>((((sums >> 8) & kFields) * kSpread) >> 32);
}

// BlendColor without branches, for loops over pixels whose alphas change from pixel to pixel:
// the thresholds select through masks.
inline uint16_t LayColor(uint16_t s, uint16_t d, uint16_t a) {
  const uint16_t mixed = MixColor(s, d, a);
  const uint16_t opaque = static_cast<uint16_t>(0 - (a > 252));
  const uint16_t shown = static_cast<uint16_t>(0 - (a > 2));
  const uint16_t laid = static_cast<uint16_t>((s & opaque) | (mixed & ~opaque));
  return static_cast<uint16_t>((laid & shown) | (d & ~shown));
}

// s laid over d with alpha a: a <= 2 keeps d, a >= 253 gives s, anything between mixes each
// channel as (s * a + d * (255 - a)) >> 8 in the channel's own width. One pixel at a time, so
// 64-bit machines mix with MixColorWide.
inline uint16_t BlendColor(uint16_t s, uint16_t d, uint32_t a) {
  if (a <= 2) {
    return d;
  }
  if (a >= 253) {
    return s;
  }
#if UINTPTR_MAX > 0xFFFFFFFFu
  return MixColorWide(s, d, a);
#else
  return MixColor(s, d, static_cast<uint16_t>(a));
#endif
}

#endif
