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

// One channel of MixColor: s * a + d * (255 - a) is d * 255 + (s - d) * a, one multiplication;
// the sum lies below 2^14, so working modulo 2^16 (where s - d may wrap) gives it exactly.
inline uint16_t MixChannel(uint16_t s, uint16_t d, uint16_t a) {
  const uint16_t sum = static_cast<uint16_t>((d << 8) - d + static_cast<uint16_t>(s - d) * a);
  return static_cast<uint16_t>(sum >> 8);
}

// The mix of BlendColor without its thresholds: (s * a + d * (255 - a)) >> 8 for each channel
// in its own width, for any a from 0 to 255.
inline uint16_t MixColor(uint16_t s, uint16_t d, uint16_t a) {
  const uint16_t red = MixChannel(s >> 11, d >> 11, a);
  const uint16_t green = MixChannel((s >> 5) & 63, (d >> 5) & 63, a);
  const uint16_t blue = MixChannel(s & 31, d & 31, a);
  return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
}

// MixColor for many pixels under one alpha: the weights a and 255 - a, shifted so that each
// channel, kept in place at the top of a 16-bit value, times its weight has the product wanted
// in its upper 16 bits (r << 11 times a << 5 is r * a << 16). A loop then compiles to SSE2's
// high-half multiplication and needs no shifts to take the channels apart.
struct MixWeights {
  uint16_t source5;  // a << 5, for red and blue
  uint16_t target5;  // (255 - a) << 5
  uint16_t source6;  // a << 6, for green
  uint16_t target6;  // (255 - a) << 6
  explicit MixWeights(uint16_t a)
      : source5(static_cast<uint16_t>(a << 5)),
        target5(static_cast<uint16_t>((255 - a) << 5)),
        source6(static_cast<uint16_t>(a << 6)),
        target6(static_cast<uint16_t>((255 - a) << 6)) {}
};

inline uint16_t HighProduct(uint16_t x, uint16_t y) {
  return static_cast<uint16_t>((static_cast<uint32_t>(x) * y) >> 16);
}

inline uint16_t MixColor(uint16_t s, uint16_t d, const MixWeights& w) {
  const uint16_t red = static_cast<uint16_t>(HighProduct(s & 0xF800, w.source5) +
                                             HighProduct(d & 0xF800, w.target5));
  const uint16_t green =
      static_cast<uint16_t>(HighProduct(static_cast<uint16_t>(s << 5) & 0xFC00, w.source6) +
                            HighProduct(static_cast<uint16_t>(d << 5) & 0xFC00, w.target6));
  const uint16_t blue =
      static_cast<uint16_t>(HighProduct(static_cast<uint16_t>(s << 11), w.source5) +
                            HighProduct(static_cast<uint16_t>(d << 11), w.target5));
  return static_cast<uint16_t>((static_cast<uint16_t>(red << 3) & 0xF800) |
                               ((green >> 3) & 0x07E0) | (blue >> 8));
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
