/*
 * Encodes float samples into an Ogg Vorbis stream in memory by driving libvorbis and libogg.
 * Samples go into the analysis state, come out as blocks, then as packets, then as Ogg pages whose
 * bytes are appended to the caller's vector. The three header packets go in before any audio, and
 * encoding ends once a page carrying the end-of-stream flag has been appended.
 */
#include "vorbis_writer.h"

#include <vorbis/vorbisenc.h>

namespace {

// libogg owns both buffers and may reuse them on a later call on the stream, so the bytes are
// copied out at once.
void append_page(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool vorbis_write(const std::vector<float>& interleaved, const vorbis_settings_t& settings,
                  std::vector<uint8_t>& out) {
  const int channels = settings.channels;
  if (channels < 1) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, settings.rate, settings.quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", settings.title);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, settings.serial);

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  // The headers end a page of their own, so audio starts on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

  // A trailing partial frame is dropped: 7 floats in 2 channels give 3 frames.
  const size_t frames = interleaved.size() / (size_t)channels;
  const size_t chunk = 4096;
  size_t done = 0;
  bool end_of_stream = false;
  while (!end_of_stream) {
    if (done < frames) {
      // 10000 frames go in as 4096, 4096 and 1808; the next pass then signals the end of input.
      const size_t n = (frames - done < chunk) ? frames - done : chunk;
      float** buffer = vorbis_analysis_buffer(&dsp, (int)n);
      for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
          // libvorbis takes one array per channel, so stereo frame 5 on the right is read from
          // index 2 * 5 + 1 = 11.
          buffer[c][i] = interleaved[(size_t)channels * (done + i) + (size_t)c];
        }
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
  // The block goes before the analysis state it belongs to, and the info last, because that state
  // refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}
