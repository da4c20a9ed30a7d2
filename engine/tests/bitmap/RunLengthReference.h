/*
 * Turns a pixel table into the bytes a run-length bitmap reads, so that a test can draw the bitmap
 * and compare it with the same table. Each format has one stream for opaque and one for
 * translucent pixels; the block functions put sizes in front of them and the offsets at the end,
 * and ReadBlock hands the bytes to a bitmap. The only state carried between calls is the caller's
 * Rng.
 */
#ifndef ZELMO_TESTS_RUNLENGTHREFERENCE_H
#define ZELMO_TESTS_RUNLENGTHREFERENCE_H

// Run-length pictures for the tests: a picture as a table of pixels, a small encoder of each
// stream format written from the format rules, the data blocks as bytes, and the reference
// drawing of a pixel table.

#include <cstdint>
#include <cstring>
#include <vector>

#include "Asset.h"
#include "PixelReference.h"
#include "StaticBuffer.h"

namespace ref {

// One stored pixel: alpha 0 clear, 255 opaque, else translucent; colour is a palette index for
// the 8-bit kind and an RGB565 colour for the 16-bit kind.
struct Pixel {
  uint8_t alpha;
  uint16_t color;
};

struct Picture {
  int width = 0, height = 0;  // logical
  // Drawing puts stored pixel (0, 0) this far from the drawing position.
  int offsetX = 0, offsetY = 0, dataWidth = 0, dataHeight = 0;
  std::vector<Pixel> pixels;  // dataWidth x dataHeight
  const Pixel& At(int x, int y) const { return pixels[y * dataWidth + x]; }
};

// A paletteCount of 0 asks for 16-bit colours; otherwise colours are indices below it.
inline Picture RandomPicture(Rng& rng, int w, int h, int ox, int oy, int dw, int dh,
                             int paletteCount) {
  Picture p;
  p.width = w;
  p.height = h;
  p.offsetX = ox;
  p.offsetY = oy;
  p.dataWidth = dw;
  p.dataHeight = dh;
  p.pixels.resize(dw * dh);
  Pixel last = {255, 0};
  for (Pixel& px : p.pixels) {
    const uint32_t v = rng.Next();
    // Three values in eight repeat the pixel before, clear ones included, which gives the encoders
    // runs to find.
    if ((v & 7) < 3) {
      px = last;
      continue;
    }  // runs
    const int kind = (v >> 3) % 4;
    // Kinds 0 to 3 are clear, translucent, opaque and opaque. 1 + x % 254 stays within 1 to 254,
    // so a translucent pixel can't become clear or opaque.
    px.alpha = kind == 0 ? 0 : kind == 1 ? static_cast<uint8_t>(1 + (v >> 8) % 254) : 255;
    px.color = paletteCount ? static_cast<uint16_t>((v >> 16) % paletteCount)
                            : static_cast<uint16_t>(v >> 16);
    if (px.alpha == 0) px.color = 0;
    last = px;
  }
  return p;
}

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// The 8-bit streams: runs of 3 or more equal entries, literals otherwise, never across a row.
inline void EncodeRle8Row(std::vector<uint8_t>& out, const std::vector<std::vector<uint8_t>>& e) {
  // An entry is the bytes of one pixel: one in the colour stream, alpha and index in the alpha
  // stream. A lead byte up to 127 repeats the entry after it; with the top bit set, its low seven
  // bits count the literal entries that follow.
  size_t i = 0;
  while (i < e.size()) {
    size_t run = 1;
    while (i + run < e.size() && run < 127 && e[i + run] == e[i]) run++;
    if (run >= 3) {
      out.push_back(static_cast<uint8_t>(run));
      out.insert(out.end(), e[i].begin(), e[i].end());
      i += run;
      continue;
    }
    // The run at i is shorter than 3, so n reaches at least 1 and the outer loop moves on. Entries
    // A A B B B become 0x82 A A, then 3 B.
    size_t n = 0;
    while (i + n < e.size() && n < 127) {
      size_t ahead = 1;
      while (i + n + ahead < e.size() && ahead < 3 && e[i + n + ahead] == e[i + n]) ahead++;
      if (ahead >= 3) break;
      n++;
    }
    out.push_back(static_cast<uint8_t>(0x80 | n));
    for (size_t k = 0; k < n; k++) out.insert(out.end(), e[i + k].begin(), e[i + k].end());
    i += n;
  }
}

inline std::vector<uint8_t> Rle8ColorStream(const Picture& p) {
  std::vector<uint8_t> out;
  for (int y = 0; y < p.dataHeight; y++) {
    std::vector<std::vector<uint8_t>> row;
    for (int x = 0; x < p.dataWidth; x++) {
      const Pixel& px = p.At(x, y);
      // Every pixel that isn't opaque becomes 255, so an opaque pixel must not use index 255.
      row.push_back({static_cast<uint8_t>(px.alpha == 255 ? px.color : 255)});
    }
    EncodeRle8Row(out, row);
  }
  return out;
}

inline std::vector<uint8_t> Rle8AlphaStream(const Picture& p) {
  std::vector<uint8_t> out;
  for (int y = 0; y < p.dataHeight; y++) {
    std::vector<std::vector<uint8_t>> row;
    for (int x = 0; x < p.dataWidth; x++) {
      const Pixel& px = p.At(x, y);
      const bool t = px.alpha != 0 && px.alpha != 255;
      row.push_back(
          {static_cast<uint8_t>(t ? px.alpha : 0), static_cast<uint8_t>(t ? px.color : 0)});
    }
    EncodeRle8Row(out, row);
  }
  return out;
}

inline std::vector<uint8_t> Rle8Block(const Picture& p, const std::vector<uint16_t>& palette,
                                      uint8_t translucent, const std::vector<uint8_t>& colour,
                                      const std::vector<uint8_t>& alpha) {
  std::vector<uint8_t> out;
  PutU16(out, p.width);
  PutU16(out, p.height);
  PutU16(out, p.dataWidth);
  PutU16(out, p.dataHeight);
  // One byte holds the count, so a palette has at most 255 entries.
  out.push_back(static_cast<uint8_t>(palette.size()));
  for (uint16_t c : palette) PutU16(out, c);
  out.push_back(translucent);
  PutU32(out, static_cast<uint32_t>(colour.size()));
  out.insert(out.end(), colour.begin(), colour.end());
  PutU32(out, static_cast<uint32_t>(alpha.size()));
  out.insert(out.end(), alpha.begin(), alpha.end());
  PutU16(out, p.offsetX);
  PutU16(out, p.offsetY);
  return out;
}

// Clear pixels count too: the result is false only if every pixel is opaque or there are none.
inline bool HasTranslucent(const Picture& p) {
  for (const Pixel& px : p.pixels)
    if (px.alpha != 255) return true;
  return false;
}

// The 16-bit streams: groups of skip and count, opaque values 2 bytes, translucent 3.
inline std::vector<uint8_t> Rle16Stream(const Picture& p, bool translucent) {
  std::vector<uint8_t> out;
  const int n = p.dataWidth * p.dataHeight;
  int skip = 0;
  int i = 0;
  while (i < n) {
    auto belongs = [&](int k) {
      const uint8_t a = p.pixels[k].alpha;
      return translucent ? (a != 0 && a != 255) : a == 255;
    };
    if (!belongs(i)) {
      skip++;
      i++;
      // A group with count 0 carries a skip too long for 16 bits: 70000 pixels to pass become
      // 65535 with count 0, then a skip of 4465.
      if (skip == 65535) {
        PutU16(out, skip);
        PutU16(out, 0);
        skip = 0;
      }
      continue;
    }
    int count = 0;
    while (i + count < n && belongs(i + count) && count < 65535) count++;
    PutU16(out, skip);
    PutU16(out, count);
    for (int k = 0; k < count; k++) {
      PutU16(out, p.pixels[i + k].color);
      if (translucent) out.push_back(p.pixels[i + k].alpha);
    }
    skip = 0;
    i += count;
  }
  // Pixels passed over after the last run are not written; the stream just ends.
  return out;
}

inline std::vector<uint8_t> Rle16Block(const Picture& p, const std::vector<uint8_t>& opaque,
                                       const std::vector<uint8_t>& translucent) {
  std::vector<uint8_t> out;
  PutU32(out, p.width);
  PutU32(out, p.height);
  PutU32(out, p.dataWidth);
  PutU32(out, p.dataHeight);
  PutU32(out, static_cast<uint32_t>(opaque.size()));
  out.insert(out.end(), opaque.begin(), opaque.end());
  PutU32(out, static_cast<uint32_t>(translucent.size()));
  out.insert(out.end(), translucent.begin(), translucent.end());
  PutU32(out, p.offsetX);
  PutU32(out, p.offsetY);
  return out;
}

// Reads a data block into a bitmap of any kind.
template <class B>
void ReadBlock(B& bitmap, const std::vector<uint8_t>& bytes) {
  // Buffer and asset end with this call, so nothing the bitmap draws from later may point into
  // them.
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  asset.Open();
  bitmap.ReadData(asset);
}

}  // namespace ref

#endif
