// The kit's waveOut output into a device whose every played sample ALSA writes to the file
// OSTRAVEL_SOUND_CAPTURE names: the silence it starts with is silence, and each queued frame
// is heard once, in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../src/ofBackend.h"

namespace {

std::string CapturePath() {
  char path[1024];
  DWORD length = GetEnvironmentVariableA("OSTRAVEL_SOUND_CAPTURE", path, sizeof(path));
  if (length == 0 || length >= sizeof(path)) return std::string();
  return std::string("Z:") + path;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

TEST(KitWaveOut, TheStartingSilenceHoldsNoQueuedSound) {
  const std::string path = CapturePath();
  ASSERT_FALSE(path.empty()) << "OSTRAVEL_SOUND_CAPTURE is not set";
  // Numbered samples, never silence: stretches heard twice or early show.
  const int frames = 6000;
  std::vector<int16_t> stereo(2 * frames);
  for (size_t i = 0; i < stereo.size(); i++) stereo[i] = static_cast<int16_t>(1 + i);
  ofBackendSoundOpen();
  ofBackendSoundQueue(stereo.data(), frames);
  // The device writes the capture as it plays: wait for the silence and the sound, with a
  // generous deadline for a busy machine.
  const size_t wanted = (static_cast<size_t>(ofBackendSoundRate) / 10 + frames) * 4;
  const DWORD start = GetTickCount();
  while (ReadFile(path).size() < wanted && GetTickCount() - start < 20000) Sleep(20);
  ofBackendSoundClose();
  const std::string capture = ReadFile(path);
  ASSERT_GE(capture.size(), wanted);
  std::vector<int16_t> heard;
  size_t leadingSilence = 0;
  for (size_t i = 0; i + 1 < capture.size(); i += 2) {
    int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(capture[i]) |
                                          (static_cast<uint8_t>(capture[i + 1]) << 8));
    if (sample != 0) {
      heard.push_back(sample);
    } else if (heard.empty()) {
      leadingSilence++;
    }
  }
  EXPECT_GE(leadingSilence, static_cast<size_t>(ofBackendSoundRate / 10) * 2);
  EXPECT_EQ(heard, stereo);
}

}  // namespace
