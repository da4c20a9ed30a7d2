/*
 * Encodes a tone to Ogg Vorbis in memory and decodes such files back to PCM. MakeOgg feeds sine
 * samples to the encoder, puts its packets into an Ogg stream and appends the finished pages to a
 * vector. ReferencePcm lets libvorbisfile read the bytes through callbacks that share one Memory
 * cursor. Both return an empty vector if libvorbis refuses the setup or the data.
 */
#include "OggFixture.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

namespace {

// The page points into the stream's own buffers, so it is copied before the next flush or pageout
// reuses them.
void AppendPage(std::vector<uint8_t>* out, const ogg_page& page) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

struct Memory {
  const std::vector<uint8_t>* bytes;
  size_t position;
};

// Works like fread: with 10 bytes left, a request for 4096 single bytes copies 10, and the next
// returns 0 for end of file.
size_t MemoryRead(void* target, size_t size, size_t count, void* source) {
  Memory* memory = static_cast<Memory*>(source);
  const size_t left = memory->bytes->size() - memory->position;
  const size_t n = size * count < left ? size * count : left;
  std::memcpy(target, memory->bytes->data() + memory->position, n);
  memory->position += n;
  return size ? n / size : 0;
}

int MemorySeek(void* source, ogg_int64_t offset, int origin) {
  Memory* memory = static_cast<Memory*>(source);
  const int64_t base = origin == SEEK_CUR   ? static_cast<int64_t>(memory->position)
                       : origin == SEEK_END ? static_cast<int64_t>(memory->bytes->size())
                                            : 0;
  const int64_t target = base + offset;
  // The end itself is a valid target, since libvorbisfile seeks there and asks MemoryTell for the
  // length. A refused seek leaves the position unchanged.
  if (target < 0 || target > static_cast<int64_t>(memory->bytes->size())) {
    return -1;
  }
  memory->position = static_cast<size_t>(target);
  return 0;
}

long MemoryTell(void* source) {
  return static_cast<long>(static_cast<Memory*>(source)->position);
}

}  // namespace

std::vector<uint8_t> MakeOgg(int channels, int rate, int frames) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // Flushing ends the header pages here, because Vorbis audio must begin on a fresh page.
  while (ogg_stream_flush(&stream, &page)) {
    AppendPage(&out, page);
  }
  int written = 0;
  bool end = false;
  while (!end) {
    const int chunk = frames - written < 1024 ? frames - written : 1024;
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, chunk);
      for (int i = 0; i < chunk; i++) {
        for (int c = 0; c < channels; c++) {
          buffer[c][i] = 0.3f * std::sin(static_cast<float>(written + i) * 0.03f * (c + 1));
        }
      }
      vorbis_analysis_wrote(&dsp, chunk);
      written += chunk;
    } else {
      // Zero samples mean end of input, so the encoder drains its last blocks: 2500 frames go in
      // as 1024, 1024, 452, then this call.
      vorbis_analysis_wrote(&dsp, 0);
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) {
          AppendPage(&out, page);
          if (ogg_page_eos(&page)) {
            end = true;
          }
        }
      }
    }
    // Input is over, so packets still held are forced out and the loop ends even without an
    // end-of-stream page.
    if (chunk <= 0 && !end) {
      while (ogg_stream_flush(&stream, &page)) {
        AppendPage(&out, page);
      }
      end = true;
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<uint8_t> ReferencePcm(const std::vector<uint8_t>& ogg) {
  std::vector<uint8_t> pcm;
  Memory memory = {&ogg, 0};
  ov_callbacks callbacks = {MemoryRead, MemorySeek, nullptr, MemoryTell};
  OggVorbis_File file;
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
    return pcm;
  }
  char chunk[4096];
  int bitstream = 0;
  long got;
  while ((got = ov_read(&file, chunk, sizeof(chunk), 0, 2, 1, &bitstream)) != 0) {
    if (got > 0) {
      pcm.insert(pcm.end(), chunk, chunk + got);
    } else if (got != OV_HOLE) {
      // A hole is a gap that decoding can continue past; other errors stop here and keep the PCM
      // so far.
      break;
    }
  }
  ov_clear(&file);
  return pcm;
}
