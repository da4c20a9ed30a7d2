// Looks at what the launcher played, in the end-to-end tests: a WAV file written by the
// capturing sound device.
//
//   music_probe silent CAPTURE.wav       exit 0 when every sample is zero
//   music_probe match CAPTURE.wav SECONDS
//       exit 0 when the first sounding part of the capture is the song of data.dat (read
//       from the current folder, as the launcher reads it) starting at least SECONDS in
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "dir_ops.h"
#include "menu_music.h"
#include "vfs.h"

struct Capture {
  int channels = 0, rate = 0, bits = 0, is_float = 0;
  std::vector<float> samples;  // interleaved, scaled to -1..1
};

static uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}
static uint16_t le16(const uint8_t* p) {
  return (uint16_t)(p[0] | p[1] << 8);
}

static bool read_capture(const char* path, Capture* out) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  fclose(f);
  if (bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) || memcmp(&bytes[8], "WAVE", 4))
    return false;
  size_t at = 12, data = 0;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = le32(&bytes[at + 4]);
    if (!memcmp(&bytes[at], "fmt ", 4) && at + 8 + 16 <= bytes.size()) {
      const uint16_t format = le16(&bytes[at + 8]);
      out->channels = le16(&bytes[at + 10]);
      out->rate = (int)le32(&bytes[at + 12]);
      out->bits = le16(&bytes[at + 22]);
      out->is_float = format == 3;
    } else if (!memcmp(&bytes[at], "data", 4)) {
      data = at + 8;  // the writer may not know the length: take the rest of the file
      break;
    }
    at += 8 + size + (size & 1);
  }
  if (!data || out->channels <= 0) return false;
  for (size_t i = data; i + out->bits / 8 <= bytes.size(); i += out->bits / 8) {
    if (out->is_float && out->bits == 32) {
      float v;
      memcpy(&v, &bytes[i], 4);
      out->samples.push_back(v);
    } else if (out->bits == 16) {
      out->samples.push_back((float)(int16_t)le16(&bytes[i]) / 32768.0f);
    } else if (out->bits == 32) {
      out->samples.push_back((float)(int32_t)le32(&bytes[i]) / 2147483648.0f);
    } else {
      return false;
    }
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  Capture capture;
  if (!read_capture(argv[2], &capture)) {
    fprintf(stderr, "music_probe: %s is no readable WAV capture\n", argv[2]);
    return 2;
  }
  size_t first = 0;
  while (first < capture.samples.size() && fabsf(capture.samples[first]) < 1e-4f) ++first;
  printf("capture: %d channels, %d Hz, %d bits%s, %zu frames, first sound at frame %zu\n",
         capture.channels, capture.rate, capture.bits, capture.is_float ? " float" : "",
         capture.samples.size() / capture.channels, first / capture.channels);
  if (!strcmp(argv[1], "silent")) return first < capture.samples.size() ? 1 : 0;
  if (strcmp(argv[1], "match") || argc < 4) return 2;

  vfs_create(dir_ops_table());
  vfs_mount("data.dat", "/data");
  vfs_file_t file;
  if (vfs_find(&file, "/data/music.ogg") != 0) return 2;
  const int32_t size = (int32_t)vfs_size(&file);
  std::vector<uint8_t> ogg(size > 0 ? (size_t)size : 1);
  if (size <= 0 || vfs_load(ogg.data(), &file) != 0) return 2;
  int32_t channels = 2, rate = 44100;
  int16_t* song = NULL;
  const int32_t frames = menu_music_decode(ogg.data(), size, &channels, &rate, &song);
  printf("song: %d channels, %d Hz, %d frames\n", channels, rate, frames);
  if (frames <= 0 || capture.channels <= 0 || capture.rate <= 0) return 1;

  // The device may run at another rate than the song (the mixer resamples), so compare
  // loudness envelopes: the mean absolute level of every 10 ms, of the capture from its
  // first sound on, against the song's at every 10 ms offset (looping).
  std::vector<double> heard, played;
  const size_t heard_block = (size_t)capture.rate / 100;
  for (size_t at = first / capture.channels;
       (at + heard_block) * capture.channels <= capture.samples.size() && heard.size() < 400;
       at += heard_block) {
    double sum = 0;
    for (size_t i = at * capture.channels; i < (at + heard_block) * capture.channels; ++i)
      sum += fabs(capture.samples[i]);
    heard.push_back(sum / (double)(heard_block * capture.channels));
  }
  const size_t song_block = (size_t)rate / 100;
  for (size_t at = 0; at + song_block <= (size_t)frames; at += song_block) {
    double sum = 0;
    for (size_t i = at * channels; i < (at + song_block) * channels; ++i)
      sum += abs(song[i]) / 32768.0;
    played.push_back(sum / (double)(song_block * channels));
  }
  free(song);
  if (heard.size() < 100 || played.size() < heard.size()) {
    fprintf(stderr, "music_probe: too little sound to compare\n");
    return 1;
  }
  // Normalised correlation of the two envelopes at each offset.
  double mean_heard = 0;
  for (double v : heard) mean_heard += v;
  mean_heard /= (double)heard.size();
  double best = -2;
  size_t best_offset = 0;
  for (size_t offset = 0; offset < played.size(); ++offset) {
    double mean_played = 0;
    for (size_t i = 0; i < heard.size(); ++i) mean_played += played[(offset + i) % played.size()];
    mean_played /= (double)heard.size();
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < heard.size(); ++i) {
      const double x = heard[i] - mean_heard;
      const double y = played[(offset + i) % played.size()] - mean_played;
      sxy += x * y;
      sxx += x * x;
      syy += y * y;
    }
    const double r = sxx > 0 && syy > 0 ? sxy / sqrt(sxx * syy) : 0;
    if (r > best) {
      best = r;
      best_offset = offset;
    }
  }
  const double seconds = (double)best_offset / 100.0;
  printf("best match: correlation %.3f at %.2f s into the song\n", best, seconds);
  if (best < 0.9) return 1;
  return seconds >= atof(argv[3]) ? 0 : 1;
}
