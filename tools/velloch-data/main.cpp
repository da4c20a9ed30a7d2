// velloch-data: writes the game's meshes and sounds.
//   velloch-data <folder>                  the two meshes and eight sounds into <folder>
//   velloch-data --track <seconds> <file>  a track of that length (for tests)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VellochData.h"

using namespace vellochdata;

namespace {

// Encodes at kSampleRate, the rate the makers compute with; another rate would change both pitch
// and length.
bool WriteSound(const std::string& path, const Samples& samples) {
  std::vector<uint8_t> bytes = encodeWav(samples, kSampleRate);
  return writeFile(path, bytes.data(), bytes.size());
}

bool WriteText(const std::string& path, const std::string& text) {
  return writeFile(path, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--track") {
    double seconds = std::atof(argv[2]);
    // Written as a negated range so that NaN, which fails every comparison, is refused. Text that
    // is not a number becomes 0 in atof and is refused as well.
    if (!(seconds > 0.0 && seconds <= 600.0)) {
      std::fprintf(stderr, "velloch-data: track length must be in (0, 600] seconds\n");
      // Exit code 2 means bad arguments, 1 a failed write and 0 success.
      return 2;
    }
    if (!WriteSound(argv[3], makeTrack(seconds))) {
      std::fprintf(stderr, "velloch-data: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: velloch-data <folder> | velloch-data --track <seconds> <file>\n");
    return 2;
  }
  // The folder must already exist, since fopen creates files but no folders.
  const std::string dir = std::string(argv[1]) + "/";
  bool ok = WriteText(dir + "sphere.obj", makeSphereObj(8, 12));
  // The write stands before "&& ok", so one failure does not stop the remaining files from being
  // written; the other order would skip them.
  ok = WriteText(dir + "cone.obj", makeConeObj(12)) && ok;
  ok = WriteSound(dir + "plastic_constant.wav", makeTrack(96.0)) && ok;
  ok = WriteSound(dir + "music_chord.wav", makeChordLoop()) && ok;
  ok = WriteSound(dir + "respawn.wav", makeRespawn()) && ok;
  ok = WriteSound(dir + "mouseclick.wav", makeClick()) && ok;
  ok = WriteSound(dir + "top_wall.wav", makeWallTone(880.0)) && ok;
  ok = WriteSound(dir + "bottom_wall.wav", makeWallTone(440.0)) && ok;
  ok = WriteSound(dir + "left_wall.wav", makeWallTone(660.0)) && ok;
  ok = WriteSound(dir + "right_wall.wav", makeWallTone(550.0)) && ok;
  if (!ok) {
    std::fprintf(stderr, "velloch-data: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
