// The sound manager, its three technologies and their buffers. Which suites a run takes
// depends on the process's sound set-up, fixed by the test's registration: no device at all;
// a device whose every played sample ALSA writes to the file OSTRAVEL_SOUND_CAPTURE names;
// or that device without dsound.dll.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FakeOS.h"
#include "FakePlatform.h"
#include "Platform.h"
#include "Platform_Win32_OS.h"
#include "Platform_Win32_Sound.h"
#include "Platform_Win32_SoundBuffer_DSound.h"
#include "Platform_Win32_SoundBuffer_Null.h"
#include "Platform_Win32_SoundBuffer_WMM.h"
#include "Platform_Win32_Sound_WMM.h"
#include "SoundCapture.h"

namespace {

const char kNoDirectSoundObject[] = "Couldn't create DirectSound object\n";
const char kFallBack0[] = "Method failed for technology 0, falling back on technology 1\n";
const char kFallBack1[] = "Method failed for technology 1, falling back on technology 2\n";
const char kFallBack2[] = "Method failed for technology 2, falling back on technology 3\n";

// Registers a recording OS object for the debug texts; the registry is emptied around each
// test.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::DestroyAll(); }
  void TearDown() override { Platform::DestroyAll(); }

  FakeOS* RegisterOS(const char* commandLine = nullptr) {
    FakeOS* os = new FakeOS(commandLine);
    Platform::SetOS(os);
    return os;
  }
};

// ---------------------------------------------------------------------------------------------
// Without any sound device.

class SoundManagerWithoutDevice : public SoundTest {};

TEST_F(SoundManagerWithoutDevice, OptionsChooseWhereTheSearchStartsAndFailuresFallBack) {
  struct Case {
    const char* commandLine;
    std::string debugOutput;
    int technology;
  };
  // waveOut opens its device per buffer, so its set-up never fails: without DirectSound the
  // search ends there.
  const std::string toWaveOut = std::string(kNoDirectSoundObject) + kFallBack0;
  const int waveOut = Platform_Win32_Sound::kTechnologyWaveOut;
  const int silent = Platform_Win32_Sound::kTechnologySilent;
  const Case cases[] = {
      {nullptr, toWaveOut, waveOut},
      {"", toWaveOut, waveOut},
      {"-nosound", "", silent},
      {"-forcewmm", "", waveOut},
      {"-FORCEWMM -NoSound", "", silent},
      {"game.exe\t-window  -nosound ", "", silent},
      // Only whole words count.
      {"-nosounds -forcewmm2 nosound", toWaveOut, waveOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine ? c.commandLine : "(null)");
    Platform::DestroyAll();
    FakeOS* os = RegisterOS(c.commandLine);
    Platform_Win32_Sound sound(os, nullptr);
    EXPECT_EQ(sound.GetTechnologyNumber(), c.technology);
    EXPECT_EQ(os->GetDebugOutput(), c.debugOutput);
  }
}

TEST_F(SoundManagerWithoutDevice, SilenceHandsOutBuffersAndNoneHandsOutNothing) {
  FakeOS* os = RegisterOS("-nosound");
  Platform_Win32_Sound sound(os, nullptr);
  Platform_SoundBuffer* buffer = sound.CreateSoundBuffer(2, 44100, 16, 0x4000);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->GetChannels(), 2);
  EXPECT_EQ(buffer->GetFrequency(), 44100);
  EXPECT_EQ(buffer->GetBitsPerSample(), 16);
  EXPECT_EQ(buffer->GetSize(), 0x4000);
  delete buffer;

  // Past the silent technology there is nothing left to try.
  sound.FallBack(Platform_Win32_Sound::kTechnologySilent);
  EXPECT_EQ(os->GetDebugOutput(), kFallBack2);
  EXPECT_EQ(sound.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyNone);
  EXPECT_EQ(sound.CreateSoundBuffer(2, 44100, 16, 0x4000), nullptr);
  sound.OnUpdate();

  sound.CreateTechnology(Platform_Win32_Sound::kTechnologySilent);
  EXPECT_EQ(sound.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologySilent);
  sound.CreateTechnology(7);
  EXPECT_EQ(sound.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyNone);
  EXPECT_EQ(sound.CreateSoundBuffer(1, 22050, 8, 0x4000), nullptr);
}

TEST_F(SoundManagerWithoutDevice, ListensWhileItLives) {
  RegisterOS("-nosound");
  int before = Platform::GetEventListenerCount();
  Platform_Win32_Sound* sound = new Platform_Win32_Sound(Platform::GetOS(), nullptr);
  EXPECT_EQ(Platform::GetEventListenerCount(), before + 1);
  Platform::SendUpdate();
  delete sound;
  EXPECT_EQ(Platform::GetEventListenerCount(), before);
}

TEST_F(SoundManagerWithoutDevice, NoOSObjectMeansNoOptionsAndNoTexts) {
  Platform_Win32_Sound sound(static_cast<Platform_OS*>(nullptr), nullptr);
  EXPECT_EQ(sound.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyWaveOut);
}

class SilentSoundBuffer : public ::testing::Test {};

TEST_F(SilentSoundBuffer, AcceptsEverythingPlaysNothingAndStaysAtZero) {
  FakePlatform platform;
  Platform_Win32_SoundBuffer_Null buffer(2, 44100, 16, 0x4000);
  EXPECT_EQ(buffer.GetChannels(), 2);
  EXPECT_EQ(buffer.GetFrequency(), 44100);
  EXPECT_EQ(buffer.GetBitsPerSample(), 16);
  EXPECT_EQ(buffer.GetSize(), 0x4000);
  unsigned char data[16] = {1, 2, 3};
  buffer.WriteData(0, data, sizeof(data));
  buffer.WriteData(0x3FFF, data, sizeof(data));
  buffer.Clear(-5, 1 << 30);
  buffer.Play();
  platform.time->Advance(1.0);
  EXPECT_EQ(buffer.GetPosition(), 0);
  buffer.SetPosition(100);
  EXPECT_EQ(buffer.GetPosition(), 0);
  buffer.Stop();
  EXPECT_EQ(buffer.GetPosition(), 0);
  buffer.SetVolume(0.2f);
  EXPECT_EQ(buffer.GetVolume(), 1.0f);
  EXPECT_EQ(platform.os->GetDebugOutput(), "");
}

class WaveOutWithoutDevice : public SoundTest {};

TEST_F(WaveOutWithoutDevice, SetupSucceedsAndBuffersStillExistButNeverOpen) {
  FakeOS* os = RegisterOS();
  Platform_Win32_Sound_WMM technology;
  EXPECT_TRUE(technology.Setup());
  Platform_SoundBuffer* made = technology.CreateSoundBuffer(2, 44100, 16, 0x4000);
  ASSERT_NE(made, nullptr);
  Platform_Win32_SoundBuffer_WMM* buffer = static_cast<Platform_Win32_SoundBuffer_WMM*>(made);
  EXPECT_EQ(os->GetDebugOutput(), "Couldn't open wave device\n");
  EXPECT_FALSE(buffer->IsDeviceOpen());
  EXPECT_EQ(buffer->GetChannels(), 2);
  EXPECT_EQ(buffer->GetFrequency(), 44100);
  EXPECT_EQ(buffer->GetBitsPerSample(), 16);
  EXPECT_EQ(buffer->GetSize(), 0x4000);
  buffer->SetVolume(0.2f);
  EXPECT_EQ(buffer->GetVolume(), 1.0f);
  // Play and Stop come back at once without a device.
  buffer->Play();
  EXPECT_TRUE(buffer->IsPlaying());
  technology.Update();
  buffer->Stop();
  EXPECT_FALSE(buffer->IsPlaying());
  delete buffer;
  EXPECT_EQ(technology.GetBufferCount(), 0);
}

// Eight blocks of 8192 bytes from a large ring; a ring under 32 KB is cut in blocks of a
// quarter, of which Play hands on two, so that the position has not come round to the first
// half again when the engine next looks.
TEST_F(WaveOutWithoutDevice, PlayHandsOnBlocksFromThePositionWithinTheRing) {
  RegisterOS();
  struct Case {
    int size, start, after;
  };
  const Case cases[] = {
      {0x40000, 0x3F000, (0x3F000 + 65536) % 0x40000},
      {0x14000, 0, 65536},  // 80 KB: ten blocks, eight handed on
      {0x8000, 0, 2 * 8192},
      {0x4000, 12288, (12288 + 2 * 4096) % 0x4000},
      {0x6000, 0x5000, (0x5000 + 2 * 6144) % 0x6000},
      {3000, 0, 2 * 750},
      {1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Platform_Win32_Sound_WMM technology;
    Platform_SoundBuffer* buffer = technology.CreateSoundBuffer(1, 22050, 8, c.size);
    ASSERT_NE(buffer, nullptr);
    std::vector<unsigned char> bytes(static_cast<size_t>(c.size), 0x55);
    buffer->WriteData(0, bytes.data(), c.size);
    buffer->SetPosition(c.start);
    EXPECT_EQ(buffer->GetPosition(), c.start);
    buffer->Play();
    EXPECT_EQ(buffer->GetPosition(), c.after);
    buffer->Play();  // already playing
    EXPECT_EQ(buffer->GetPosition(), c.after);
    delete buffer;
  }
}

TEST_F(WaveOutWithoutDevice, OutOfRangeArgumentsAreHarmless) {
  RegisterOS();
  Platform_Win32_Sound_WMM technology;
  Platform_SoundBuffer* buffer = technology.CreateSoundBuffer(2, 44100, 16, 0x4000);
  unsigned char data[64] = {};
  buffer->WriteData(0x4000 - 8, data, sizeof(data));  // cut at the end
  buffer->WriteData(-1, data, sizeof(data));
  buffer->WriteData(0x4000, data, sizeof(data));
  buffer->WriteData(0, data, -5);
  buffer->WriteData(0, nullptr, 16);
  buffer->Clear(-100, -100);
  buffer->SetPosition(-1);
  buffer->SetPosition(0x4000);
  EXPECT_EQ(buffer->GetPosition(), 0);
  buffer->SetPosition(0x3FFF);
  EXPECT_EQ(buffer->GetPosition(), 0x3FFF);
  buffer->Play();
  delete buffer;

  // A buffer without a ring is inert.
  Platform_SoundBuffer* empty = technology.CreateSoundBuffer(2, 44100, 16, 0);
  ASSERT_NE(empty, nullptr);
  empty->WriteData(0, data, 4);
  empty->Play();
  technology.Update();
  EXPECT_EQ(empty->GetPosition(), 0);
  delete empty;
}

TEST_F(WaveOutWithoutDevice, TheTechnologyDeletesTheBuffersStillAlive) {
  RegisterOS();
  Platform_Win32_Sound_WMM* technology = new Platform_Win32_Sound_WMM();
  Platform_SoundBuffer* first = technology->CreateSoundBuffer(2, 44100, 16, 0x4000);
  Platform_SoundBuffer* second = technology->CreateSoundBuffer(2, 44100, 16, 0x4000);
  Platform_SoundBuffer* third = technology->CreateSoundBuffer(2, 44100, 16, 0x4000);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(technology->GetBufferCount(), 3);
  delete second;
  EXPECT_EQ(technology->GetBufferCount(), 2);
  technology->Update();
  Platform_SoundBuffer* fourth = technology->CreateSoundBuffer(1, 11025, 8, 0x4000);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(technology->GetBufferCount(), 3);
  // The list grows past its first 64 places.
  std::vector<Platform_SoundBuffer*> more;
  for (int i = 0; i < 70; i++) {
    more.push_back(technology->CreateSoundBuffer(1, 11025, 8, 8192));
    ASSERT_NE(more.back(), nullptr);
  }
  EXPECT_EQ(technology->GetBufferCount(), 73);
  delete technology;  // first, third, fourth and the 70 go with it
}

class DirectSoundBuffer : public SoundTest {};

TEST_F(DirectSoundBuffer, VolumeInHundredthsOfADecibel) {
  struct Case {
    float volume;
    long hundredths;
  };
  const Case cases[] = {
      {0.0f, -10000},   {0.00009f, -10000},
      {0.0001f, -8000}, {0.1f, -1999},
      {0.5f, -602},     {0.999f, 0},
      {1.0f, 0},        {2.0f, 0},
      {-1.0f, -10000},  {std::numeric_limits<float>::quiet_NaN(), -10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(Platform_Win32_SoundBuffer_DSound::VolumeToHundredthsOfDecibel(c.volume),
              c.hundredths);
  }
}

TEST_F(DirectSoundBuffer, ARefusedBufferKeepsItsFormatAndDoesNothing) {
  FakeOS* os = RegisterOS();
  Platform_Win32_SoundBuffer_DSound buffer(nullptr, 2, 44100, 16, 0x4000);
  EXPECT_EQ(os->GetDebugOutput(), "Couldn't create sound buffer\n");
  os->ClearReports();
  EXPECT_EQ(buffer.GetChannels(), 2);
  EXPECT_EQ(buffer.GetFrequency(), 44100);
  EXPECT_EQ(buffer.GetBitsPerSample(), 16);
  EXPECT_EQ(buffer.GetSize(), 0x4000);
  EXPECT_EQ(buffer.GetVolume(), 1.0f);
  buffer.SetVolume(0.0f);
  EXPECT_EQ(buffer.GetVolume(), 0.0f);
  unsigned char data[8192] = {};
  buffer.WriteData(12289, data, sizeof(data));
  buffer.Clear(0, 0x4000);
  buffer.Play();
  buffer.SetPosition(100);
  EXPECT_EQ(buffer.GetPosition(), 0);
  buffer.Stop();
  EXPECT_EQ(os->GetDebugOutput(), "");
}

// ---------------------------------------------------------------------------------------------
// With the captured device.

// Wine mixes DirectSound into 32-bit float samples; waveOut passes 16-bit PCM on as it is.
std::vector<float> AsFloats(const std::string& bytes) {
  std::vector<float> samples(bytes.size() / 4);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
  return samples;
}

// Silent 16-bit samples between the first and the last that are not.
size_t SilentSamplesWithin(const std::string& bytes) {
  std::vector<int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  size_t first = 0;
  size_t last = samples.size();
  while (first < last && samples[first] == 0) first++;
  while (last > first && samples[last - 1] == 0) last--;
  size_t silent = 0;
  for (size_t i = first; i < last; i++) {
    if (samples[i] == 0) silent++;
  }
  return silent;
}

// Lengths of the stretches of samples at +level (sign 1) and -level (sign -1).
struct LevelRun {
  int sign;
  size_t length;
};

std::vector<LevelRun> LevelRuns(const std::vector<float>& samples, float level) {
  std::vector<LevelRun> runs;
  LevelRun current = {0, 0};
  for (float sample : samples) {
    int sign = std::fabs(sample - level) < 0.02f ? 1 : std::fabs(sample + level) < 0.02f ? -1 : 0;
    if (sign != current.sign) {
      if (current.sign != 0 && current.length >= 64) runs.push_back(current);
      current = {sign, 0};
    }
    current.length++;
  }
  if (current.sign != 0 && current.length >= 64) runs.push_back(current);
  return runs;
}

// A 16-bit stereo ring whose samples are 1, 2, 3 ... (never silence).
std::vector<int16_t> NumberedRing(int bytes) {
  std::vector<int16_t> ring(static_cast<size_t>(bytes / 2));
  for (size_t i = 0; i < ring.size(); i++) ring[i] = static_cast<int16_t>(1 + i);
  return ring;
}

// The captured samples are the ring read round from startByte, for at least minimumBytes.
::testing::AssertionResult IsRingReadFrom(const std::vector<int16_t>& captured,
                                          const std::vector<int16_t>& ring, int startByte,
                                          size_t minimumBytes) {
  if (captured.size() * 2 < minimumBytes) {
    return ::testing::AssertionFailure()
           << "captured " << captured.size() * 2 << " bytes, fewer than " << minimumBytes;
  }
  size_t index = static_cast<size_t>(startByte / 2);
  for (size_t i = 0; i < captured.size(); i++) {
    int16_t expected = ring[(index + i) % ring.size()];
    if (captured[i] != expected) {
      return ::testing::AssertionFailure()
             << "sample " << i << " is " << captured[i] << ", the ring has " << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

// Waits while the device plays until `enough` holds for what it has written to the capture
// so far (the sound system writes when it gets to it, late on a busy machine), calling
// `frame` between looks; false when half a minute has passed.
template <class Condition, class Frame>
bool PlayUntil(Condition enough, Frame frame) {
  const DWORD start = GetTickCount();
  while (!enough(ReadCapture(true))) {
    if (GetTickCount() - start > 30000) return false;
    frame();
    Sleep(16);
  }
  return true;
}
template <class Condition>
bool PlayUntil(Condition enough) {
  return PlayUntil(enough, [] {});
}

// Whether the capture holds at least `count` sounding samples of 16-bit PCM.
auto Sounding16(size_t count) {
  return
      [count](const std::string& capture) { return NonSilentSamples16(capture).size() >= count; };
}

class SoundDevice : public SoundTest {};

TEST_F(SoundDevice, DirectSoundIsTheDefault) {
  FakeOS* os = RegisterOS("game.exe -window");
  Platform_Win32_Sound sound(os, nullptr);
  EXPECT_EQ(sound.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyDirectSound);
  EXPECT_EQ(os->GetDebugOutput(), "");
  Platform_SoundBuffer* buffer = sound.CreateSoundBuffer(2, 44100, 16, 0x4000);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(os->GetDebugOutput(), "");
  delete buffer;
}

// The only OS object of the process: a second one could not register its window class.
TEST_F(SoundDevice, TakesTheOptionsAndTheWindowOfTheOSObject) {
  FakeOS* texts = RegisterOS();
  Platform_Win32_OS os("game.exe -FORCEWMM", GetModuleHandleA(nullptr));
  ASSERT_NE(os.GetWindowHandle(), nullptr);
  Platform_Win32_Sound sound(&os);
  EXPECT_EQ(sound.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyWaveOut);
  // DirectSound set up for the window.
  sound.CreateTechnology(Platform_Win32_Sound::kTechnologyDirectSound);
  EXPECT_EQ(sound.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyDirectSound);
  EXPECT_EQ(texts->GetDebugOutput(), "");
}

TEST_F(SoundDevice, DirectSoundCursorMovesOnlyWhilePlaying) {
  FakeOS* os = RegisterOS();
  Platform_Win32_Sound sound(os, nullptr);
  Platform_SoundBuffer* buffer = sound.CreateSoundBuffer(2, 44100, 16, 0x40000);
  ASSERT_NE(buffer, nullptr);
  buffer->Clear(0, 0x40000);
  EXPECT_EQ(buffer->GetPosition(), 0);
  buffer->Play();
  const DWORD start = GetTickCount();
  while (buffer->GetPosition() == 0 && GetTickCount() - start < 30000) Sleep(10);
  int playing = buffer->GetPosition();
  EXPECT_GT(playing, 0);
  buffer->Stop();
  int stopped = buffer->GetPosition();
  Sleep(50);
  EXPECT_EQ(buffer->GetPosition(), stopped);
  buffer->SetPosition(4000);
  EXPECT_EQ(buffer->GetPosition(), 4000);
  buffer->SetVolume(0.5f);
  EXPECT_EQ(buffer->GetVolume(), 0.5f);
  delete buffer;
  EXPECT_EQ(os->GetDebugOutput(), "");
}

TEST_F(SoundDevice, DirectSoundWritesPastTheEndAreReportedAndStillMade) {
  FakeOS* os = RegisterOS();
  Platform_Win32_Sound sound(os, nullptr);
  Platform_SoundBuffer* buffer = sound.CreateSoundBuffer(1, 44100, 8, 20480);
  ASSERT_NE(buffer, nullptr);
  std::vector<unsigned char> data(30000, 0x80);
  struct Case {
    int offset, bytes;
    bool clear;
    const char* debugOutput;
  };
  const Case cases[] = {
      {12288, 8192, false, ""},  // up to the last byte
      {12289, 8192, false, "Sound buffer out of range\n"},
      {20000, 1000, true, "Sound buffer out of range\n"},
      {0, 20480, true, ""},
      // More than the whole buffer, or a start outside it, cannot be locked.
      {0, 20481, false, "Sound buffer out of range\nCouldn't lock sound buffer\n"},
      {20480, 4, false, "Sound buffer out of range\nCouldn't lock sound buffer\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " + " << c.bytes);
    os->ClearReports();
    if (c.clear) {
      buffer->Clear(c.offset, c.bytes);
    } else {
      buffer->WriteData(c.offset, data.data(), c.bytes);
    }
    EXPECT_EQ(os->GetDebugOutput(), c.debugOutput);
  }
  delete buffer;
}

// Plays an 8-bit mono buffer of 16384 bytes at level +0.5, with 8192 bytes at -0.5 written
// from offset 12289 (so the last 4097 of them wrap to the start): in the capture the two
// levels then take turns in stretches of equal length.
TEST_F(SoundDevice, DirectSoundCarriesAWriteOverTheEndToTheStart) {
  FakeOS* os = RegisterOS();
  Platform_Win32_Sound* sound = new Platform_Win32_Sound(os, nullptr);
  Platform_SoundBuffer* buffer = sound->CreateSoundBuffer(1, 44100, 8, 16384);
  ASSERT_NE(buffer, nullptr);
  std::vector<unsigned char> high(16384, 192);
  std::vector<unsigned char> low(8192, 64);
  buffer->WriteData(0, high.data(), 16384);
  buffer->WriteData(12289, low.data(), 8192);
  EXPECT_EQ(os->GetDebugOutput(), "Sound buffer out of range\n");
  buffer->Play();
  // About 2.7 rounds: six stretches or more.
  EXPECT_TRUE(PlayUntil([](const std::string& capture) {
    return LevelRuns(AsFloats(capture), 0.5f).size() >= 6;
  })) << "the capture did not fill";
  buffer->Stop();
  delete buffer;
  delete sound;
  std::vector<LevelRun> runs = LevelRuns(AsFloats(ReadCapture()), 0.5f);
  // The first and the last stretch may be cut short; those between are whole.
  ASSERT_GE(runs.size(), 4u) << "the capture holds too few stretches at +-0.5";
  for (size_t i = 1; i + 2 < runs.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NE(runs[i].sign, runs[i + 1].sign);
    // 8192 bytes at each level: the low part is one stretch of 4095 + 4097 bytes.
    double ratio = static_cast<double>(runs[i].length) / runs[i + 1].length;
    EXPECT_NEAR(ratio, 1.0, 0.02);
  }
}

TEST_F(SoundDevice, DirectSoundVolumeScalesWhatIsHeard) {
  struct Case {
    float volume;
    float heard;
  };
  const Case cases[] = {{0.5f, 0.25f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    Platform::DestroyAll();
    FakeOS* os = RegisterOS();
    Platform_Win32_Sound* sound = new Platform_Win32_Sound(os, nullptr);
    Platform_SoundBuffer* buffer = sound->CreateSoundBuffer(1, 44100, 8, 16384);
    ASSERT_NE(buffer, nullptr);
    std::vector<unsigned char> high(16384, 192);
    buffer->WriteData(0, high.data(), 16384);
    buffer->SetVolume(c.volume);
    buffer->Play();
    // A fifth of a second or more (Wine mixes into 32-bit floats).
    EXPECT_TRUE(PlayUntil([](const std::string& capture) {
      return AsFloats(capture).size() >= 44100 / 5;
    })) << "the capture did not fill";
    buffer->Stop();
    delete buffer;
    delete sound;
    std::vector<float> samples = AsFloats(ReadCapture());
    size_t atFull = 0, heard = 0;
    for (float sample : samples) {
      if (std::fabs(sample - 0.5f) < 0.01f) atFull++;
      if (c.heard > 0 && std::fabs(sample - c.heard) < 0.01f) heard++;
      if (c.heard == 0 && std::fabs(sample) > 0.001f) heard++;
    }
    EXPECT_EQ(atFull, 0u);
    if (c.heard > 0) {
      EXPECT_GT(heard, 44100u / 10) << "too little at the scaled level";
    } else {
      EXPECT_EQ(heard, 0u) << "a silenced buffer was heard";
    }
  }
}

TEST_F(SoundDevice, WaveOutPlaysTheRingInOrderFromThePosition) {
  FakeOS* os = RegisterOS("-forcewmm");
  Platform_Win32_Sound* sound = new Platform_Win32_Sound(os, nullptr);
  ASSERT_EQ(sound->GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyWaveOut);
  Platform_SoundBuffer* buffer = sound->CreateSoundBuffer(2, 44100, 16, 0x4000);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(os->GetDebugOutput(), "");
  std::vector<int16_t> ring = NumberedRing(0x4000);
  buffer->WriteData(0, ring.data(), 0x4000);
  buffer->SetVolume(0.2f);  // waveOut plays at full volume whatever is asked
  EXPECT_EQ(buffer->GetVolume(), 1.0f);
  // The blocks are 4096 bytes: the first takes 2048 from the ring's end and 2048 from its
  // start.
  buffer->SetPosition(14336);
  buffer->Play();
  // Frames at about 60 a second until nine blocks have been heard; each frame refills one
  // block of 4096 bytes (23 ms), and at most the ring's four are queued.
  DWORD lastFrame = GetTickCount(), longestWait = 0;
  EXPECT_TRUE(PlayUntil(Sounding16(9 * 8192 / 2), [&] {
    const DWORD now = GetTickCount();
    longestWait = std::max<DWORD>(longestWait, now - lastFrame);
    lastFrame = now;
    Platform::SendUpdate();
  })) << "the capture did not fill";
  int handedOn = buffer->GetPosition();
  EXPECT_EQ(handedOn % 4096, 14336 % 4096);
  buffer->Stop();
  delete buffer;
  delete sound;
  std::string capture = ReadCapture();
  EXPECT_TRUE(IsRingReadFrom(NonSilentSamples16(capture), ring, 14336, 9 * 8192));
  // The frames' updates kept the device fed: no silence between the first and the last
  // sample heard. That holds while no frame comes later than three queued blocks last: a
  // machine that held the test back longer (a busy one) gives the device nothing to play.
  if (longestWait < 60) {
    EXPECT_EQ(SilentSamplesWithin(capture), 0u)
        << "the longest wait for a frame: " << longestWait << " ms";
  } else {
    std::printf("a frame came %lu ms late: the device may have run dry\n",
                static_cast<unsigned long>(longestWait));
  }
}

TEST_F(SoundDevice, WaveOutStartsAgainFromThePositionWhenTheDeviceRanDry) {
  FakeOS* os = RegisterOS("-forcewmm");
  Platform_Win32_Sound* sound = new Platform_Win32_Sound(os, nullptr);
  // Play hands on two blocks of 6144 bytes, half the ring, so each start moves the position
  // on by half.
  Platform_SoundBuffer* buffer = sound->CreateSoundBuffer(2, 44100, 16, 0x6000);
  ASSERT_NE(buffer, nullptr);
  Platform_Win32_SoundBuffer_WMM* waveOut = static_cast<Platform_Win32_SoundBuffer_WMM*>(buffer);
  std::vector<int16_t> ring = NumberedRing(0x6000);
  buffer->WriteData(0, ring.data(), 0x6000);
  buffer->Play();
  EXPECT_EQ(buffer->GetPosition(), 0x3000);
  // No frames: the blocks (70 ms) play out. Generous deadlines for a busy machine.
  auto playOut = [waveOut] {
    DWORD start = GetTickCount();
    while (waveOut->HasQueuedBlocks() && GetTickCount() - start < 10000) Sleep(10);
    return !waveOut->HasQueuedBlocks();
  };
  ASSERT_TRUE(playOut());
  Platform::SendUpdate();
  EXPECT_EQ(buffer->GetPosition(), 0);
  ASSERT_TRUE(playOut());
  buffer->Stop();
  delete buffer;
  delete sound;
  EXPECT_TRUE(IsRingReadFrom(NonSilentSamples16(ReadCapture()), ring, 0, 0x6000));
}

// ---------------------------------------------------------------------------------------------
// With the captured device but without dsound.dll.

class SoundWithoutDirectSound : public SoundTest {};

TEST_F(SoundWithoutDirectSound, FallsBackOnWaveOut) {
  FakeOS* os = RegisterOS();
  Platform_Win32_Sound sound(os, nullptr);
  EXPECT_EQ(sound.GetTechnologyNumber(), Platform_Win32_Sound::kTechnologyWaveOut);
  EXPECT_EQ(os->GetDebugOutput(), std::string("Couldn't load dsound.dll\n") + kFallBack0);
  os->ClearReports();
  Platform_SoundBuffer* buffer = sound.CreateSoundBuffer(2, 44100, 16, 0x4000);
  ASSERT_NE(buffer, nullptr);
  EXPECT_TRUE(static_cast<Platform_Win32_SoundBuffer_WMM*>(buffer)->IsDeviceOpen());
  EXPECT_EQ(os->GetDebugOutput(), "");
  delete buffer;
}

}  // namespace
