#ifndef ZELMO_TESTS_PIXELREFERENCE_H
#define ZELMO_TESTS_PIXELREFERENCE_H

// An independent statement of the pixel rules for the bitmap tests: per pixel, no pointer
// walks, written from the rules rather than from the engine's code, plus the helpers that
// make fixed-seed pictures and hash results.

#include <cstdint>
#include <vector>

namespace ref {

inline int Red(uint16_t c) {
  return c >> 11;
}
inline int Green(uint16_t c) {
  return (c >> 5) & 63;
}
inline int Blue(uint16_t c) {
  return c & 31;
}
inline uint16_t Rgb(int r, int g, int b) {
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

inline uint16_t Modulate(uint16_t s, uint16_t m) {
  return Rgb(Red(s) * Red(m) / 32, Green(s) * Green(m) / 64, Blue(s) * Blue(m) / 32);
}

inline uint16_t Blend(uint16_t s, uint16_t d, int a) {
  if (a <= 2) return d;
  if (a >= 253) return s;
  return Rgb((Red(s) * a + Red(d) * (255 - a)) / 256, (Green(s) * a + Green(d) * (255 - a)) / 256,
             (Blue(s) * a + Blue(d) * (255 - a)) / 256);
}

// The stored (column, row) of the transformed source point (X, Y); stride S, rows R.
inline void Stored(int t, int X, int Y, int S, int R, int* column, int* row) {
  switch (t) {
    case 0:
      *column = X;
      *row = Y;
      break;
    case 1:
      *column = Y;
      *row = R - 1 - X;
      break;
    case 2:
      *column = S - 1 - X;
      *row = R - 1 - Y;
      break;
    case 3:
      *column = S - 1 - Y;
      *row = X;
      break;
    case 4:
      *column = S - 1 - X;
      *row = Y;
      break;
    default:
      *column = X;
      *row = R - 1 - Y;
      break;
  }
}

// Fixed-seed generator (xorshift32) for pictures; independent of the engine's Random.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed ? seed : 1) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // Alphas that visit the blend thresholds often.
  uint8_t Alpha() {
    static const uint8_t edges[] = {0, 1, 2, 3, 128, 252, 253, 254, 255};
    const uint32_t v = Next();
    return (v & 3) == 0 ? edges[(v >> 2) % 9] : static_cast<uint8_t>(v >> 8);
  }
};

inline std::vector<uint16_t> RandomColors(Rng& rng, int count) {
  std::vector<uint16_t> v(count);
  for (auto& c : v) c = static_cast<uint16_t>(rng.Next() >> 7);
  return v;
}

inline std::vector<uint8_t> RandomAlphas(Rng& rng, int count) {
  std::vector<uint8_t> v(count);
  for (auto& a : v) a = rng.Alpha();
  return v;
}

// FNV-1a over bytes.
inline uint32_t Fnv1a(const void* data, size_t bytes, uint32_t hash = 2166136261u) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < bytes; i++) {
    hash ^= p[i];
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace ref

#endif
