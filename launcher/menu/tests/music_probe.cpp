// Looks at what the launcher played, in the end-to-end tests: a WAV file written by the
// capturing sound device.
//
//   music_probe silent CAPTURE.wav       exit 0 when every sample is zero
//   music_probe ready CAPTURE.wav        exit 0 when the capture holds enough sound for match
//       (polled while the capture grows)
//   music_probe match CAPTURE.wav SECONDS
//       exit 0 when the first sounding part of the capture is the song of data.dat (read
//       from the current folder, as the launcher reads it) starting at least SECONDS in
//
// The capturing device is drained faster than real time, so the length of a capture and
// the song position it reaches tell nothing about the time the launcher ran.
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
  // The capturing device labels float samples as 32-bit integer PCM. Integer audio read as
  // floats gives tiny or huge magnitudes (or NaN); float audio lies within a few units.
  if (out->bits == 32 && !out->is_float) {
    size_t nonzero = 0, plausible = 0;
    for (size_t i = data; i + 4 <= bytes.size(); i += 4) {
      float v;
      memcpy(&v, &bytes[i], 4);
      if (le32(&bytes[i]) == 0) continue;
      nonzero++;
      if (isfinite(v) && fabsf(v) >= 1e-10f && fabsf(v) <= 4.0f) plausible++;
    }
    out->is_float = nonzero > 0 && plausible >= nonzero - nonzero / 1000;
  }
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

// Mean absolute level of every 10 ms block of interleaved samples.
static std::vector<double> envelope(const float* samples, size_t frames, int channels, int rate) {
  std::vector<double> blocks;
  const size_t block = (size_t)rate / 100;
  for (size_t at = 0; block > 0 && at + block <= frames; at += block) {
    double sum = 0;
    for (size_t i = at * channels; i < (at + block) * channels; ++i) sum += fabs(samples[i]);
    blocks.push_back(sum / (double)(block * channels));
  }
  return blocks;
}

struct Match {
  double correlation = -2;  // of the waveforms at the best offset
  double seconds = 0;       // offset into the song
};

// Normalised correlation of the envelopes at a 10 ms block offset into the looping song.
static double envelope_correlation(const std::vector<double>& heard,
                                   const std::vector<double>& played, size_t offset) {
  double mean_heard = 0, mean_played = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    mean_heard += heard[i];
    mean_played += played[(offset + i) % played.size()];
  }
  mean_heard /= (double)heard.size();
  mean_played /= (double)heard.size();
  double sxy = 0, sxx = 0, syy = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    const double x = heard[i] - mean_heard;
    const double y = played[(offset + i) % played.size()] - mean_played;
    sxy += x * y;
    sxx += x * x;
    syy += y * y;
  }
  return sxx > 0 && syy > 0 ? sxy / sqrt(sxx * syy) : 0;
}

// Mono mix of frame `at` (fractional: linear interpolation) of interleaved samples.
static double mono_at(const float* samples, size_t frames, int channels, double at) {
  const size_t i = (size_t)at;
  if (i + 1 >= frames) return 0;
  const double f = at - (double)i;
  double sum = 0;
  for (int c = 0; c < channels; ++c)
    sum += samples[i * channels + c] * (1 - f) + samples[(i + 1) * channels + c] * f;
  return sum / channels;
}

struct Sound {
  const float* samples;
  size_t frames;
  int channels, rate;
};

// Where in the looping song the heard part (frames from `start`, `length` frames long)
// fits best. A tune repeats its loudness pattern bar after bar, so the envelopes only
// propose offsets; the waveforms, whose pitches differ from bar to bar, pick among them.
static Match best_match(const Sound& heard, size_t start, size_t length, const Sound& song) {
  const std::vector<double> heard_envelope =
      envelope(heard.samples + start * heard.channels, length, heard.channels, heard.rate);
  const std::vector<double> played = envelope(song.samples, song.frames, song.channels, song.rate);
  std::vector<double> r(played.size());
  for (size_t offset = 0; offset < played.size(); ++offset)
    r[offset] = envelope_correlation(heard_envelope, played, offset);

  // A quarter second from the middle of the heard part, at the song's rate.
  const double step = (double)heard.rate / song.rate;
  const size_t piece = (size_t)song.rate / 4;
  const double piece_start = (double)start + (double)length / 2 - (double)piece * step / 2;
  std::vector<double> x(piece);
  double sxx = 0;
  for (size_t i = 0; i < piece; ++i) {
    x[i] = mono_at(heard.samples, heard.frames, heard.channels, piece_start + (double)i * step);
    sxx += x[i] * x[i];
  }
  // The song frame where the piece starts, for a block offset of the whole part.
  const double piece_lead = ((double)length / 2 - (double)piece * step / 2) / step;

  Match best;
  const size_t n = played.size();
  for (size_t offset = 0; offset < n; ++offset) {
    const double here = r[offset];
    if (here < 0.8 || here < r[(offset + n - 1) % n] || here < r[(offset + 1) % n]) continue;
    const long centre = (long)((double)offset * song.rate / 100 + piece_lead);
    const long reach = (long)song.rate / 50;  // the envelope's offset is good to 20 ms
    for (long at = centre - reach; at <= centre + reach; ++at) {
      double sxy = 0, syy = 0;
      for (size_t i = 0; i < piece; ++i) {
        const long frame =
            ((at + (long)i) % (long)song.frames + (long)song.frames) % (long)song.frames;
        const double y = mono_at(song.samples, song.frames, song.channels, (double)frame);
        sxy += x[i] * y;
        syy += y * y;
      }
      const double c = sxx > 0 && syy > 0 ? sxy / sqrt(sxx * syy) : 0;
      if (c > best.correlation) {
        best.correlation = c;
        best.seconds = ((double)at - piece_lead) / song.rate;
      }
    }
  }
  const double loop = (double)song.frames / song.rate;
  best.seconds = fmod(best.seconds + loop, loop);
  return best;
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
  const size_t frames_heard = capture.channels > 0 ? capture.samples.size() / capture.channels : 0;
  printf("capture: %d channels, %d Hz, %d bits%s, %zu frames, first sound at frame %zu\n",
         capture.channels, capture.rate, capture.bits, capture.is_float ? " float" : "",
         frames_heard, first / (capture.channels > 0 ? capture.channels : 1));
  if (!strcmp(argv[1], "silent")) return first < capture.samples.size() ? 1 : 0;
  // The device may run at another rate than the song (the mixer resamples): match compares
  // the first 1.5 s of sound.
  const size_t head_frames = (size_t)capture.rate * 3 / 2;
  const bool enough = first < capture.samples.size() &&
                      first / capture.channels + head_frames <= frames_heard;
  if (!strcmp(argv[1], "ready")) return enough ? 0 : 1;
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
  std::vector<float> song_samples((size_t)frames * channels);
  for (size_t i = 0; i < song_samples.size(); ++i) song_samples[i] = song[i] / 32768.0f;
  free(song);

  if (!enough || frames < rate * 2) {
    fprintf(stderr, "music_probe: too little sound to compare\n");
    return 1;
  }
  const Sound heard = {capture.samples.data(), frames_heard, capture.channels, capture.rate};
  const Sound played = {song_samples.data(), (size_t)frames, channels, rate};
  // A stall of the capture device can garble a stretch of what it wrote, so the heard part is
  // compared from its start and, failing that, from each of the following seconds; a match
  // k seconds in says the sound started k seconds earlier in the song.
  const double loop = (double)frames / rate;
  for (size_t k = 0; first / capture.channels + k * capture.rate + head_frames <= frames_heard;
       ++k) {
    const Match match =
        best_match(heard, first / capture.channels + k * capture.rate, head_frames, played);
    const double started = fmod(match.seconds - (double)k + loop, loop);
    printf("from %zu s: correlation %.3f, so the sound started %.2f s into the song\n", k,
           match.correlation, started);
    if (match.correlation >= 0.8) return started >= atof(argv[3]) ? 0 : 1;
  }
  return 1;
}
