#ifndef ZELMO_TESTS_SPRITETESTSUPPORT_H
#define ZELMO_TESTS_SPRITETESTSUPPORT_H

// Fixtures of the sprite suites: the engine services the sprites reach (input, the sprite
// and controller managers, the resource manager) over the fake platform, and writers of the
// picture and font files the tests load.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../bitmap/RunLengthReference.h"
#include "Bitmap.h"
#include "FakePlatform.h"
#include "Input.h"
#include "OldResourceManager.h"
#include "SpriteControllerManager.h"
#include "SpriteManager.h"

namespace sprites {

using Bytes = std::vector<uint8_t>;

inline void PutU8(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
}
inline void PutU16(Bytes& out, uint32_t v) {
  ref::PutU16(out, v);
}
inline void PutU32(Bytes& out, uint32_t v) {
  ref::PutU32(out, v);
}
inline void PutI32(Bytes& out, int32_t v) {
  ref::PutU32(out, static_cast<uint32_t>(v));
}
inline void PutText(Bytes& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text));
}
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A Bitmap_16bit data block of w x h pixels, pixel i coloured first + i.
inline Bytes Plain16Block(int w, int h, uint16_t first) {
  Bytes out;
  PutU32(out, w);
  PutU32(out, h);
  for (int i = 0; i < w * h; i++) PutU16(out, static_cast<uint16_t>(first + i));
  return out;
}

// A Bitmap_Alpha data block of w x h pixels, all of one alpha.
inline Bytes AlphaBlock(int w, int h, uint8_t alpha) {
  Bytes out;
  PutU32(out, w);
  PutU32(out, h);
  for (int i = 0; i < w * h; i++) PutU8(out, alpha);
  return out;
}

// A Bitmap_RLE8 data block from rows of art: '#' an opaque pixel of palette colour 0, '+' one of
// alpha 128, '.' a clear pixel; the stored rectangle is the whole picture.
inline Bytes Rle8Block(const std::vector<std::string>& art, uint16_t colour) {
  ref::Picture p;
  p.width = p.dataWidth = art.empty() ? 0 : static_cast<int>(art[0].size());
  p.height = p.dataHeight = static_cast<int>(art.size());
  bool translucent = false;
  for (const std::string& row : art) {
    for (char c : row) {
      ref::Pixel px;
      px.alpha = c == '#' ? 255 : c == '+' ? 128 : 0;
      px.color = 0;
      translucent = translucent || c != '#';
      p.pixels.push_back(px);
    }
  }
  return ref::Rle8Block(p, {colour}, translucent ? 1 : 0, ref::Rle8ColorStream(p),
                        ref::Rle8AlphaStream(p));
}

// A picture file: magic (8 bytes or more), then the rest.
inline Bytes PictureFile(const char* magic, const Bytes& rest) {
  Bytes out;
  PutText(out, magic);
  return out + rest;
}

inline Bytes Container(const char* magic, uint32_t version, uint32_t cels, const Bytes& blocks) {
  Bytes out;
  PutText(out, magic);
  PutU32(out, version);
  PutU32(out, cels);
  return out + blocks;
}

// FNV-1a of a picture's colours (and alphas when it has a map), row by row.
inline uint32_t PixelHash(Bitmap& bitmap) {
  uint32_t h = 2166136261u;
  auto mix = [&h](uint32_t byte) {
    h ^= byte & 0xFF;
    h *= 16777619u;
  };
  const int w = bitmap.GetWidth(Transformation::None);
  const int hh = bitmap.GetHeight(Transformation::None);
  for (int y = 0; y < hh; y++) {
    for (int x = 0; x < w; x++) {
      const uint16_t c = bitmap.GetPixelColor(x, y, Transformation::None);
      mix(c);
      mix(c >> 8);
      if (bitmap.GetAlphaData()) mix(bitmap.GetPixelAlpha(x, y, Transformation::None));
    }
  }
  return h;
}

// Rows of a picture: '#' where the colour is colour, '.' elsewhere.
inline std::vector<std::string> ColourRows(Bitmap& bitmap, uint16_t colour) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.GetHeight(Transformation::None); y++) {
    std::string row;
    for (int x = 0; x < bitmap.GetWidth(Transformation::None); x++)
      row += bitmap.GetPixelColor(x, y, Transformation::None) == colour ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The engine services a game has while sprites live, made in the game main's order and
// destroyed in reverse.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    platform.os->SetFocus(true);
    input.reset(new Input());
    spriteManager.reset(new SpriteManager());
    controllers.reset(new SpriteControllerManager());
    resources.reset(new OldResourceManager());
  }
  ~EngineTest() override {
    resources.reset();
    controllers.reset();
    spriteManager.reset();
    input.reset();
  }

  void AddFile(const std::string& path, const Bytes& bytes) {
    platform.fileSystem->AddFile(path, bytes);
  }

  FakePlatform platform;
  std::unique_ptr<Input> input;
  std::unique_ptr<SpriteManager> spriteManager;
  std::unique_ptr<SpriteControllerManager> controllers;
  std::unique_ptr<OldResourceManager> resources;
};

}  // namespace sprites

#endif
