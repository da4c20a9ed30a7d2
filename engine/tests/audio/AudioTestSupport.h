#ifndef ZELMO_TESTS_AUDIOTESTSUPPORT_H
#define ZELMO_TESTS_AUDIOTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Asset.h"
#include "Audio.h"
#include "AudioDecoderRegistry.h"
#include "AudioDecoder_Ogg.h"
#include "FakePlatform.h"
#include "FakeSound.h"
#include "OggFixture.h"
#include "StaticBuffer.h"

// Bytes held in memory and an Asset over them, as the resource manager hands out files.
class MemoryAsset {
 public:
  explicit MemoryAsset(std::vector<uint8_t> data)
      : bytes(std::move(data)),
        buffer(bytes.data(), static_cast<int32_t>(bytes.size())),
        asset(&buffer) {}

  Asset& Get() { return asset; }
  const std::vector<uint8_t>& GetBytes() const { return bytes; }

 private:
  std::vector<uint8_t> bytes;
  StaticBuffer buffer;
  Asset asset;
};

// The null platform with a fake sound output, the Ogg decoder as the one registered class,
// and the Audio service.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : sound(new FakeSound()) {
    Platform::SetSound(sound);
    AudioDecoderRegistry::Clear();
    RegisterOggDecoder();
    audio.reset(new Audio());
  }

  ~AudioTest() override {
    audio.reset();
    AudioDecoderRegistry::Clear();
  }

  // The last buffer made, or null.
  FakeSoundBuffer* LastBuffer() {
    return sound->GetBuffers().empty() ? nullptr : sound->GetBuffers().back();
  }

  FakePlatform platform;
  FakeSound* sound;  // owned by the registry
  std::unique_ptr<Audio> audio;
};

#endif
