// Fuzz entry point of the kit's WAV reader.
#include <cstddef>
#include <cstdint>

#include "ofMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<float> samples;
  int channels = 0, rate = 0;
  if (ofParseWav(data, size, samples, channels, rate)) {
    if (channels < 1 || channels > 2 || samples.size() % size_t(channels) != 0) __builtin_trap();
  }
  return 0;
}
