// launcher_music: synthesises the menu tune from its score and encodes it as Ogg Vorbis.
//
//   launcher_music <tune.txt> <output.ogg>
//
// The output is stereo at 44100 Hz and holds exactly one loop (tune_frame_count frames), so
// a player that loops the decoded buffer joins its end to its start without a seam. The
// stream's serial number is fixed: the same score gives the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tool_files.h"
#include "tune.h"
#include "vorbis_writer.h"

namespace {

const float kPeak = 0.5f;     // about -6 dBFS: room for the codec's overshoot
const float kQuality = 0.4f;  // Vorbis VBR quality, about 128 kbit/s for stereo
const int kSerial = 0x4F535456;

int fail(const std::string& message) {
  std::fprintf(stderr, "launcher_music: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: launcher_music <tune.txt> <output.ogg>\n");
    return 1;
  }
  std::vector<uint8_t> text;
  if (!tool_read_file(argv[1], text)) return fail(std::string("cannot read ") + argv[1]);
  tune_t tune;
  std::string error;
  if (!tune_parse(std::string(text.begin(), text.end()), tune, error)) {
    return fail(std::string(argv[1]) + ": " + error);
  }
  const std::vector<float> stereo = tune_render(tune, kPeak);
  std::vector<uint8_t> ogg;
  const vorbis_settings_t settings{2, kTuneSampleRate, kQuality, kSerial, "Ostravel"};
  if (!vorbis_write(stereo, settings, ogg))
    return fail("the Vorbis encoder refused stereo 44100 Hz");
  if (!tool_write_file(argv[2], ogg)) return fail(std::string("cannot write ") + argv[2]);
  return 0;
}
