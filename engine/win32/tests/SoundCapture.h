#ifndef ZELMO_TESTS_SOUNDCAPTURE_H
#define ZELMO_TESTS_SOUNDCAPTURE_H
// The sound suites' captured device: ALSA writes every sample played to the file that
// OSTRAVEL_SOUND_CAPTURE names (a Unix path, read through Wine's drive for the root).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The captured bytes, read once the devices that wrote them are closed, or (`sofar`) while
// they write, when a missing capture is only not written yet.
inline std::string ReadCapture(bool sofar = false) {
  char path[1024];
  DWORD length = GetEnvironmentVariableA("OSTRAVEL_SOUND_CAPTURE", path, sizeof(path));
  if (length == 0 || length >= sizeof(path)) {
    ADD_FAILURE() << "OSTRAVEL_SOUND_CAPTURE is not set";
    return std::string();
  }
  std::string windowsPath = std::string("Z:") + path;
  std::string bytes;
  FILE* file = std::fopen(windowsPath.c_str(), "rb");
  if (!file) {
    if (!sofar) ADD_FAILURE() << "no capture at " << windowsPath;
    return bytes;
  }
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
    bytes.append(chunk, got);
  }
  std::fclose(file);
  return bytes;
}

// The 16-bit samples of a capture that are not silence, in order.
inline std::vector<int16_t> NonSilentSamples16(const std::string& bytes) {
  std::vector<int16_t> samples;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                          (static_cast<uint8_t>(bytes[i + 1]) << 8));
    if (sample != 0) samples.push_back(sample);
  }
  return samples;
}

#endif
