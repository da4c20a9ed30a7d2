#ifndef ZELMO_TESTS_TESTIMAGEFORMAT_H
#define ZELMO_TESTS_TESTIMAGEFORMAT_H

// A tiny picture format of the tests and its decoder, since the engine ships none:
//   "ZTESTIMG", int32 width, int32 height, int32 cel count, cel count float delays, then the
//   ARGB pixels as uint32 values (missing ones read as 0).
// The sizes are reported as declared, so a file can tell the engine anything; the decoder
// writes exactly width x height x cel count values, as its contract says, however short the
// data. A second format, "ZTESTTWO", decodes as a fixed 2 x 1 picture; a third decoder claims
// "ZTESTIMG" too but is registered after the first and must never be chosen.

#include <cstdint>
#include <cstring>
#include <vector>

#include "Asset.h"
#include "ImageDecoder.h"
#include "ImageDecoderRegistry.h"
#include "StaticBuffer.h"

namespace testimage {

struct Picture {
  int32_t width = 0, height = 0, cels = 0;
  std::vector<float> delays;
  std::vector<uint32_t> pixels;
};

inline std::vector<uint8_t> Encode(const Picture& p, const char* magic = "ZTESTIMG") {
  std::vector<uint8_t> out(magic, magic + 8);
  auto put = [&out](const void* v, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(v);
    out.insert(out.end(), b, b + n);
  };
  put(&p.width, 4);
  put(&p.height, 4);
  put(&p.cels, 4);
  for (float d : p.delays) put(&d, 4);
  for (uint32_t v : p.pixels) put(&v, 4);
  return out;
}

// How many times each test and decoder ran, for the order checks.
struct Calls {
  int firstTests = 0, secondTests = 0, thirdTests = 0;
  int decodersAlive = 0;
  int64_t pixelsWritten = 0;
};
inline Calls& GetCalls() {
  static Calls calls;
  return calls;
}

inline bool HasMagic(Asset& asset, const char* magic) {
  if (!asset.Open()) return false;
  char start[8] = {};
  const bool match = asset.Read(start, 8) == 8 && std::memcmp(start, magic, 8) == 0;
  asset.Close();
  return match;
}

class Decoder : public ImageDecoder {
 public:
  explicit Decoder(Asset& asset) {
    GetCalls().decodersAlive++;
    asset.Open();
    char magic[8];
    asset.Read(magic, 8);
    int32_t header[3] = {};
    asset.Read(header, 3);
    width = header[0];
    height = header[1];
    cels = header[2];
    for (int32_t i = 0; i < cels && i < 4096; i++) {
      float d = 0.0f;
      if (asset.Read(&d, 1) != 1) break;
      delays.push_back(d);
    }
    uint32_t v;
    while (data.size() < (1u << 20) && asset.Read(&v, 1) == 1) data.push_back(v);
    asset.Close();
  }
  ~Decoder() override { GetCalls().decodersAlive--; }
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  int GetCelCount() override { return cels; }
  float GetCelDelay(int cel) override {
    return cel >= 0 && cel < static_cast<int>(delays.size()) ? delays[cel] : 0.0f;
  }
  void ReadPixels(uint32_t* pixels) override {
    const int64_t total = static_cast<int64_t>(width) * height * cels;
    for (int64_t i = 0; i < total; i++) {
      pixels[i] = i < static_cast<int64_t>(data.size()) ? data[i] : 0;
    }
    GetCalls().pixelsWritten += total;
  }

 private:
  int32_t width, height, cels;
  std::vector<float> delays;
  std::vector<uint32_t> data;
};

class FixedDecoder : public ImageDecoder {
 public:
  FixedDecoder() { GetCalls().decodersAlive++; }
  ~FixedDecoder() override { GetCalls().decodersAlive--; }
  int GetWidth() override { return 2; }
  int GetHeight() override { return 1; }
  int GetCelCount() override { return 1; }
  float GetCelDelay(int) override { return 0.25f; }
  void ReadPixels(uint32_t* pixels) override {
    pixels[0] = 0xFF112233u;
    pixels[1] = 0x80445566u;
  }
};

inline bool TestFirst(Asset& asset) {
  GetCalls().firstTests++;
  return HasMagic(asset, "ZTESTIMG");
}
inline ImageDecoder* CreateFirst(Asset& asset) {
  return new Decoder(asset);
}
inline bool TestSecond(Asset& asset) {
  GetCalls().secondTests++;
  return HasMagic(asset, "ZTESTTWO");
}
inline ImageDecoder* CreateSecond(Asset&) {
  return new FixedDecoder();
}
inline bool TestThird(Asset& asset) {
  GetCalls().thirdTests++;
  return HasMagic(asset, "ZTESTIMG");
}
inline ImageDecoder* CreateThird(Asset&) {
  return new FixedDecoder();
}

// Registers the three formats once per process (the registry is global and keeps them).
inline void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  ImageDecoderRegistry::Register(TestFirst, CreateFirst);
  ImageDecoderRegistry::Register(TestSecond, CreateSecond);
  ImageDecoderRegistry::Register(TestThird, CreateThird);
}

}  // namespace testimage

#endif
