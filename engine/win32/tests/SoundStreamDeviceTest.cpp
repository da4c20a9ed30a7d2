// The engine's music and sound streams played through the waveOut technology into a device
// whose every played sample ALSA writes to the file OSTRAVEL_SOUND_CAPTURE names: what reaches
// the device is each sound once and whole, whatever the first frame's length.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Asset.h"
#include "Audio.h"
#include "AudioDecoder.h"
#include "AudioDecoderRegistry.h"
#include "FakeOS.h"
#include "MusicStream.h"
#include "Platform.h"
#include "Platform_Win32_Sound.h"
#include "Platform_Win32_SoundBuffer_WMM.h"
#include "SoundCapture.h"
#include "SoundData.h"
#include "SoundStream.h"
#include "StaticBuffer.h"

namespace {

// 16-bit stereo at 44100 Hz, numbered 1, 2, 3 ... so that no sample is silence and a
// repeated or missing stretch shows.
std::vector<int16_t> g_pcm;

std::vector<int16_t> NumberedPcm(int bytes) {
  std::vector<int16_t> pcm(static_cast<size_t>(bytes / 2));
  for (size_t i = 0; i < pcm.size(); i++) pcm[i] = static_cast<int16_t>(1 + i % 30000);
  return pcm;
}

// Decodes every asset as g_pcm.
class NumberedDecoder : public AudioDecoder {
 public:
  int GetChannels() override { return 2; }
  int GetFrequency() override { return 44100; }
  int GetBitsPerSample() override { return 16; }
  int GetSize() override { return static_cast<int>(g_pcm.size() * 2); }
  int GetPosition() override { return position; }
  void SetPosition(int bytes) override {
    if (bytes >= 0 && bytes <= GetSize()) position = bytes / 4 * 4;
  }
  int Decode(void* buffer, int bytes, bool loop) override {
    int done = 0;
    while (done < bytes) {
      int piece = GetSize() - position;
      if (piece > bytes - done) piece = bytes - done;
      if (piece > 0) {
        std::memcpy(static_cast<char*>(buffer) + done,
                    reinterpret_cast<const char*>(g_pcm.data()) + position,
                    static_cast<size_t>(piece));
        done += piece;
        position += piece;
      }
      if (done >= bytes || !loop || GetSize() == 0) break;
      position = 0;
    }
    return done;
  }

  static bool Test(Asset&) { return true; }
  static AudioDecoder* Create(Asset&) { return new NumberedDecoder(); }

 private:
  int position = 0;
};

// The waveOut sound system, keeping the buffers it hands out so that the test can wait for
// their queued blocks.
class RecordingSound : public Platform_Sound {
 public:
  explicit RecordingSound(Platform_OS* os) : inner(os, nullptr) {}
  Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                          int size) override {
    Platform_SoundBuffer* buffer =
        inner.CreateSoundBuffer(channels, frequency, bitsPerSample, size);
    made.push_back(static_cast<Platform_Win32_SoundBuffer_WMM*>(buffer));
    return buffer;
  }
  bool AnyBlockQueued() const {
    for (Platform_Win32_SoundBuffer_WMM* buffer : made) {
      if (buffer && buffer->HasQueuedBlocks()) return true;
    }
    return false;
  }
  Platform_Win32_Sound inner;
  std::vector<Platform_Win32_SoundBuffer_WMM*> made;
};

::testing::AssertionResult HeardOnceAndWhole(const std::vector<int16_t>& heard) {
  if (heard == g_pcm) return ::testing::AssertionSuccess();
  size_t same = 0;
  while (same < heard.size() && same < g_pcm.size() && heard[same] == g_pcm[same]) same++;
  return ::testing::AssertionFailure()
         << "heard " << heard.size() * 2 << " bytes, the sound has " << g_pcm.size() * 2
         << "; they agree for the first " << same * 2;
}

struct Case {
  const char* name;
  bool music;        // a music stream, else a sound stream
  int bytes;         // of the sound
  int firstFrameMs;  // how long the frame after Play takes
};

class SoundStreamsThroughWaveOut : public ::testing::TestWithParam<Case> {};

// Frames of about 16 ms: the audio update, then the platform's (which refills waveOut).
TEST_P(SoundStreamsThroughWaveOut, HearEachSoundOnceAndWhole) {
  const Case& c = GetParam();
  Platform::DestroyAll();
  AudioDecoderRegistry::Clear();
  AudioDecoderRegistry::Register(&NumberedDecoder::Test, &NumberedDecoder::Create);
  g_pcm = NumberedPcm(c.bytes);
  FakeOS* os = new FakeOS("game.exe -forcewmm");
  Platform::SetOS(os);
  RecordingSound* sound = new RecordingSound(os);
  Platform::SetSound(sound);
  ASSERT_EQ(sound->inner.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyWaveOut);
  std::unique_ptr<Audio> audio(new Audio());
  uint8_t none = 0;
  StaticBuffer bytes(&none, 1);
  Asset asset(&bytes);
  SoundData data;
  std::unique_ptr<MusicStream> music;
  SoundStream* effect = nullptr;
  if (c.music) {
    music.reset(new MusicStream(&asset));
    music->Play();
  } else {
    data.DecodeSound(asset);
    ASSERT_EQ(data.GetSize(), c.bytes);
    effect = audio->FindSoundStream(audio->CreateSoundStream(&data, 1, false));
  }
  auto playing = [&] { return c.music ? music->IsPlaying() : effect->IsPlaying(); };
  ASSERT_TRUE(playing());
  Sleep(static_cast<DWORD>(c.firstFrameMs));
  // Generous: the longest sound lasts two seconds.
  const DWORD start = GetTickCount();
  while ((playing() || sound->AnyBlockQueued()) && GetTickCount() - start < 20000) {
    audio->Update();
    Platform::SendUpdate();
    Sleep(16);
  }
  EXPECT_FALSE(playing());
  EXPECT_FALSE(sound->AnyBlockQueued());
  music.reset();
  audio.reset();
  Platform::DestroyAll();
  AudioDecoderRegistry::Clear();
  EXPECT_TRUE(HeardOnceAndWhole(NonSilentSamples16(ReadCapture())));
}

// 176400 bytes a second. The music ring is 256 KB and the first fill decodes up to all of
// it; the sound ring is 16 KB.
INSTANTIATE_TEST_SUITE_P(Cases, SoundStreamsThroughWaveOut,
                         ::testing::Values(Case{"ShortEffect", true, 44100, 16},
                                           Case{"ShortEffectLongFirstFrame", true, 44100, 800},
                                           Case{"LongTrack", true, 2 * 176400, 16},
                                           Case{"ShortSound", false, 4000, 16},
                                           Case{"ShortSoundLongFirstFrame", false, 4000, 60},
                                           Case{"SoundOfThreeRings", false, 3 * 16384 + 1000, 16}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
