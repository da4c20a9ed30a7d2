// Fuzz entry point of the menu's song decoding (music.ogg of data.dat or ./data).
//
// The first byte chooses the input: even, the rest is the file itself; odd, the second byte
// picks one of two songs encoded here at start, the third cuts it short (0: whole), and the
// rest are patches {offset low, offset high, xor} applied to it, so the mutations reach the
// headers and packets of a real song without any committed audio.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "menu_music.h"
#include "ogg_fixture.h"

namespace {

std::vector<uint8_t> EncodedSong(int channels, int rate, int frames) {
  const std::string path = "music_fuzz_" + std::to_string(static_cast<long>(getpid())) + ".ogg";
  std::vector<uint8_t> bytes;
  if (WriteOggTone(path, channels, rate, frames)) {
    if (FILE* f = fopen(path.c_str(), "rb")) {
      int c;
      while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
      fclose(f);
    }
  }
  remove(path.c_str());
  return bytes;
}

const std::vector<uint8_t>& Song(int which) {
  static const std::vector<uint8_t> songs[2] = {EncodedSong(1, 8000, 3000),
                                                EncodedSong(2, 22050, 9000)};
  return songs[which];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> file;
  if (size == 0 || (data[0] & 1) == 0) {
    if (size > 0) file.assign(data + 1, data + size);
  } else {
    file = Song(size > 1 ? data[1] % 2 : 0);
    if (size > 2 && data[2] != 0) file.resize(file.size() * data[2] / 256);
    for (size_t i = 3; i + 2 < size && !file.empty(); i += 3) {
      file[(data[i] | (data[i + 1] << 8)) % file.size()] ^= data[i + 2];
    }
  }
  int32_t channels = 0, rate = 0;
  int16_t* samples = nullptr;
  const int32_t frames =
      menu_music_decode(file.empty() ? nullptr : file.data(), static_cast<int32_t>(file.size()),
                        &channels, &rate, &samples);
  if ((frames > 0) != (samples != nullptr)) abort();
  if (frames > 0) {
    // Every sample is there to read.
    int64_t sum = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(frames) * channels; i++) sum += samples[i];
    if (channels <= 0 || rate <= 0 || sum == INT64_MIN) abort();
  }
  free(samples);
  return 0;
}
