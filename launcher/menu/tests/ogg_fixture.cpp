/*
 * Encodes a generated tone to Ogg Vorbis and writes it page by page. Samples enter the analysis
 * state in chunks, come out as blocks, turn into packets in the bitrate manager, and the Ogg
 * stream gathers those into pages. The three header packets have to be queued before the audio
 * ones.
 */
#include "ogg_fixture.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <vorbis/vorbisenc.h>

bool WriteOggTone(const std::string& path, int channels, int rate, int frames) {
  FILE* out = fopen(path.c_str(), "wb");
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
    fclose(out);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  // Flushing forces the headers out on pages of their own, since Vorbis requires audio to begin on
  // a fresh page.
  while (ogg_stream_flush(&stream, &page)) {
    fwrite(page.header, 1, page.header_len, out);
    fwrite(page.body, 1, page.body_len, out);
  }
  int written = 0;
  bool end = false;
  while (!end) {
    // 2500 frames go in as 1024, 1024 and 452; the next pass gets 0 and ends the stream.
    const int chunk = frames - written < 1024 ? frames - written : 1024;
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, chunk);
      for (int i = 0; i < chunk; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = 0.25f * sinf((float)(written + i) * 0.05f * (float)(c + 1));
      vorbis_analysis_wrote(&dsp, chunk);
      written += chunk;
    } else {
      // Zero samples tells the encoder that the input is over, so it marks its last packet as the
      // end of the stream.
      vorbis_analysis_wrote(&dsp, 0);
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, NULL);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) {
          fwrite(page.header, 1, page.header_len, out);
          fwrite(page.body, 1, page.body_len, out);
          if (ogg_page_eos(&page)) end = true;
        }
      }
    }
    // Writes what is still queued if no end-of-stream page came out, and guarantees that the loop
    // stops.
    if (chunk <= 0 && !end) {
      while (ogg_stream_flush(&stream, &page)) {
        fwrite(page.header, 1, page.header_len, out);
        fwrite(page.body, 1, page.body_len, out);
      }
      end = true;
    }
  }
  // vorbis_info goes last because the analysis state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return fclose(out) == 0;
}
