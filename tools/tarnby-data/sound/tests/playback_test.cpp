// The sounds as the engine's music streams play them into a platform sound buffer (the fake
// output keeps every byte it played): effects and in-game pieces play once and stop at their
// end, and the two music loops carry on through their loop point with nothing lost or added.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Asset.h"
#include "Audio.h"
#include "AudioDecoderRegistry.h"
#include "AudioDecoder_Ogg.h"
#include "FakePlatform.h"
#include "FakeSound.h"
#include "MusicStream.h"
#include "StaticBuffer.h"
#include "TestFiles.h"

namespace {

class Playback : public ::testing::Test {
 protected:
  Playback() : sound(new FakeSound()) {
    Platform::SetSound(sound);
    AudioDecoderRegistry::Clear();
    RegisterOggDecoder();
    audio.reset(new Audio());
  }
  ~Playback() override {
    audio.reset();
    AudioDecoderRegistry::Clear();
  }

  // The whole file decoded, as bytes.
  static std::vector<uint8_t> DecodeWhole(const std::vector<uint8_t>& ogg) {
    StaticBuffer buffer(ogg.data(), static_cast<int32_t>(ogg.size()));
    Asset asset(&buffer);
    AudioDecoder_Ogg decoder(asset);
    std::vector<uint8_t> pcm(static_cast<size_t>(decoder.GetSize()));
    pcm.resize(
        static_cast<size_t>(decoder.Decode(pcm.data(), static_cast<int>(pcm.size()), false)));
    return pcm;
  }

  FakePlatform platform;
  FakeSound* sound;  // owned by the registry
  std::unique_ptr<Audio> audio;
};

TEST_F(Playback, StreamsPlayEachSoundWholeAndLoopTheMusic) {
  const struct {
    const char* file;
    bool loop;
  } cases[] = {
      {"loop.ogg", true},   {"endloop.ogg", true}, {"loop2.ogg", false}, {"blast.ogg", false},
      {"hello.ogg", false}, {"jump.ogg", false},   {"off.ogg", false},   {"pickup.ogg", false},
      {"punch.ogg", false}, {"shield.ogg", false}, {"shoot.ogg", false}, {"start.ogg", false},
  };
  const double dt = 1.0 / 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> ogg = ReadDataFile(std::string("sound/") + c.file);
    const std::vector<uint8_t> pcm = DecodeWhole(ogg);
    ASSERT_FALSE(pcm.empty());
    StaticBuffer buffer(ogg.data(), static_cast<int32_t>(ogg.size()));
    Asset asset(&buffer);
    MusicStream stream(&asset);
    stream.SetLoop(c.loop);
    stream.Play();
    ASSERT_TRUE(stream.IsPlaying());
    FakeSoundBuffer* output = sound->GetBuffers().back();
    const size_t bytesPerSecond = static_cast<size_t>(output->GetBytesPerSecond());
    // A loop plays on past its end for two seconds more; a sound that ends stops by itself.
    const size_t wanted = c.loop ? pcm.size() + 2 * bytesPerSecond : pcm.size();
    int frames = 0;
    while (output->GetHeard().size() < wanted && stream.IsPlaying() && frames < 200000) {
      sound->AdvanceAll(dt);
      audio->Update();
      frames++;
    }
    const std::vector<uint8_t>& heard = output->GetHeard();
    ASSERT_GE(heard.size(), std::min(wanted, pcm.size()));
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), heard.begin()));
    if (c.loop) {
      EXPECT_TRUE(stream.IsPlaying());
      // Past the loop point the track starts over, sample for sample.
      EXPECT_TRUE(std::equal(heard.begin() + static_cast<std::ptrdiff_t>(pcm.size()),
                             heard.begin() + static_cast<std::ptrdiff_t>(wanted), pcm.begin()));
    } else {
      for (int extra = 0; extra < 2 && stream.IsPlaying(); extra++) {
        sound->AdvanceAll(dt);
        audio->Update();
      }
      EXPECT_FALSE(stream.IsPlaying());
    }
    stream.Stop();
  }
}

}  // namespace
