// tarnby_sound <score folder> <sound folder>: synthesises Tarnby's fourteen sounds and writes
// each as a mono Ogg Vorbis file in the sound folder. Every file has the same fixed stream
// serial, so the same scores give the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TarnbySound.h"
#include "tool_files.h"
#include "vorbis_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tarnby_sound <score folder> <sound folder>\n");
    return 1;
  }
  std::error_code ignored;
  std::filesystem::create_directories(argv[2], ignored);
  const vorbis_settings_t settings{1, kTarnbySoundRate, 0.3f, 0x54524E42, "Tarnby"};
  for (const SoundEntry& sound : TarnbySounds()) {
    std::vector<float> samples;
    std::string error;
    if (!RenderTarnbySound(sound, argv[1], samples, error)) {
      std::fprintf(stderr, "tarnby_sound: %s\n", error.c_str());
      return 1;
    }
    std::vector<uint8_t> ogg;
    if (!vorbis_write(samples, settings, ogg)) {
      std::fprintf(stderr, "tarnby_sound: the Vorbis encoder refused mono %d Hz\n",
                   kTarnbySoundRate);
      return 1;
    }
    const std::string path = std::string(argv[2]) + "/" + sound.file;
    if (!tool_write_file(path, ogg)) {
      std::fprintf(stderr, "tarnby_sound: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
