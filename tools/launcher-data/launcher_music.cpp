// launcher_music: synthesises the menu tune from its score and encodes it as Ogg Vorbis.
//
//   launcher_music <tune.txt> <output.ogg>
//
// The output is stereo at 44100 Hz and holds exactly one loop (tune_frame_count frames), so
// a player that loops the decoded buffer joins its end to its start without a seam. The
// stream's serial number is fixed: the same score gives the same bytes.
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tool_files.h"
#include "tune.h"

namespace {

const float kPeak = 0.5f;     // about -6 dBFS: room for the codec's overshoot
const float kQuality = 0.4f;  // Vorbis VBR quality, about 128 kbit/s for stereo
const int kSerial = 0x4F535456;

int fail(const std::string& message) {
  std::fprintf(stderr, "launcher_music: %s\n", message.c_str());
  return 1;
}

void append_page(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Encodes interleaved stereo floats. Returns false when the encoder refuses its settings.
bool encode(const std::vector<float>& stereo, std::vector<uint8_t>& out) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kTuneSampleRate, kQuality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", "Ostravel");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  // The headers end a page of their own, so audio starts on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

  const size_t frames = stereo.size() / 2;
  const size_t chunk = 4096;
  size_t done = 0;
  bool end_of_stream = false;
  while (!end_of_stream) {
    if (done < frames) {
      const size_t n = (frames - done < chunk) ? frames - done : chunk;
      float** buffer = vorbis_analysis_buffer(&dsp, (int)n);
      for (size_t i = 0; i < n; ++i) {
        buffer[0][i] = stereo[2 * (done + i)];
        buffer[1][i] = stereo[2 * (done + i) + 1];
      }
      vorbis_analysis_wrote(&dsp, (int)n);
      done += n;
    } else {
      vorbis_analysis_wrote(&dsp, 0);  // end of input: the last page carries the exact length
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          append_page(out, page);
          if (ogg_page_eos(&page)) end_of_stream = true;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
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
  if (!encode(stereo, ogg)) return fail("the Vorbis encoder refused stereo 44100 Hz");
  if (!tool_write_file(argv[2], ogg)) return fail(std::string("cannot write ") + argv[2]);
  return 0;
}
