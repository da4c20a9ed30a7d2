/*
 * Computes audio samples and OBJ text from formulas in memory; writeFile is the one function here
 * that touches the disk. Each sound maker fills a zeroed buffer and scales it with Normalise at
 * the end, so gains inside a maker matter only relative to each other. encodeWav then turns such a
 * buffer into bytes. The mesh makers write vertices before faces, because faces name vertices by
 * their position in the text. No state outlives a call: a maker that needs noise creates its own
 * generator.
 */
#include "VellochData.h"

#include <cmath>
#include <cstdio>

namespace vellochdata {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Twelve steps double the frequency, counted from note 69 at 440 Hz: note 57 gives 220 Hz.
double NoteFrequency(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Deterministic white noise in -1..1.
struct Noise {
  // The state must not be zero, since the shifts and xors would then yield zero forever. The fixed
  // seed makes each new Noise repeat the same sequence.
  uint32_t state = 0x12345678u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the 32-bit range onto 0..2 before the shift down: state 0x80000000
    // gives 0.
    return float(state) / 2147483648.0f - 1.0f;
  }
};

void Normalise(Samples& s, float peak) {
  float max = 0.0f;
  for (float v : s) max = std::fmax(max, std::fabs(v));
  // An empty or silent buffer has no peak to divide by and stays as it is.
  if (max > 0.0f) {
    for (float& v : s) v *= peak / max;
  }
}

// A plucked note: a few harmonics under an exponential decay, added into out at start.
void AddPluck(Samples& out, size_t start, double frequency, double length, float gain,
              double decay) {
  size_t n = size_t(length * kSampleRate);
  // The second condition cuts off a note that would ring past the end of the buffer.
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    // The ramp reaches 1 after 2.5 ms, so the note starts from zero without a click.
    double env = std::exp(-t * decay) * std::fmin(1.0, t * 400.0);
    double w = 2.0 * kPi * frequency * t;
    double v = std::sin(w) + 0.4 * std::sin(2.0 * w) + 0.15 * std::sin(3.0 * w);
    out[start + i] += float(v * env * gain);
  }
}

void AddKick(Samples& out, size_t start, float gain) {
  size_t n = size_t(0.18 * kSampleRate);
  double phase = 0.0;
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    double f = 45.0 + 110.0 * std::exp(-t * 30.0);
    // The pitch falls from 155 Hz towards 45 Hz, so the phase is summed sample by sample; sin(2 *
    // pi * f * t) with a changing f would bend the pitch wrongly.
    phase += 2.0 * kPi * f / kSampleRate;
    out[start + i] += float(std::sin(phase) * std::exp(-t * 18.0) * gain);
  }
}

// The caller's generator is passed by reference, so successive hats continue one noise sequence
// and differ from each other.
void AddHat(Samples& out, size_t start, float gain, Noise& noise) {
  size_t n = size_t(0.04 * kSampleRate);
  float last = 0.0f;
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    float white = noise.next();
    float high = white - last;  // a crude high-pass keeps it bright
    last = white;
    out[start + i] += float(high * std::exp(-t * 90.0) * gain);
  }
}

}  // namespace

Samples makeTrack(double seconds) {
  Samples out(size_t(seconds * kSampleRate), 0.0f);
  // A minor progression, two bars per chord at 112 beats per minute, eighth-note arpeggios.
  static const int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  static const int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  const double beat = 60.0 / 112.0;
  const double eighth = beat / 2.0;
  Noise noise;
  // Rounded down: 96 seconds hold 358.4 eighths, so 358 steps are played.
  int steps = int(seconds / eighth);
  for (int step = 0; step < steps; ++step) {
    // Computed from the step number so that rounding never builds up: step 4 lands on 23625, while
    // adding up a truncated 5906 would give 23624.
    size_t at = size_t(step * eighth * kSampleRate);
    int bar = step / 8;
    // Each chord lasts two bars, so one pass through the four takes eight bars, the length of a
    // section.
    const int* chord = kChords[(bar / 2) % 4];
    int section = (bar / 8) % 2;  // every eight bars the melody moves up an octave
    // Step 3 picks chord[1], which is 60 in the first bar, and plays 72, or 84 in the higher
    // section.
    int note = chord[kPattern[step % 8]] + 12 * (1 + section);
    AddPluck(out, at, NoteFrequency(note), 0.6, 0.35f, 7.0);
    // The bass note lasts 1.8 s, less than the 2.14 s bar, so it ends before the next one starts.
    if (step % 8 == 0) AddPluck(out, at, NoteFrequency(chord[0] - 12), 1.8, 0.6f, 1.6);
    if (step % 2 == 0) AddKick(out, at, 0.7f);
    if (step % 2 == 1) AddHat(out, at, 0.25f, noise);
  }
  // Fade the last half second so the end does not click.
  size_t fade = size_t(0.5 * kSampleRate);
  // Runs backwards from the last sample, which is multiplied by 0. A track shorter than the fade
  // is faded over its whole length.
  for (size_t i = 0; i < fade && i < out.size(); ++i) out[out.size() - 1 - i] *= float(i) / fade;
  Normalise(out, 0.25f);
  return out;
}

Samples makeChordLoop() {
  const double length = 4.0;
  const size_t n = size_t(length * kSampleRate);
  Samples out(n, 0.0f);
  static const int kNotes[4] = {45, 52, 57, 60};
  for (int note : kNotes) {
    // Round each partial to whole cycles per loop: the end meets the start exactly.
    double cycles = std::round(NoteFrequency(note) * length);
    double slowCycles = 1.0 + note % 3;  // a slow swell, also whole cycles
    for (size_t i = 0; i < n; ++i) {
      // Dividing by n, not n - 1, keeps p below 1: sample n would equal sample 0, so the loop
      // repeats no sample.
      double p = double(i) / double(n);
      double swell = 0.75 + 0.25 * std::sin(2.0 * kPi * slowCycles * p);
      double w = 2.0 * kPi * cycles * p;
      out[i] += float((std::sin(w) + 0.3 * std::sin(2.0 * w)) * swell);
    }
  }
  Normalise(out, 0.6f);
  return out;
}

Samples makeRespawn() {
  const double length = 0.3;
  Samples out(size_t(length * kSampleRate), 0.0f);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    double f = 300.0 + 900.0 * t / length;
    // The pitch rises from 300 to 1200 Hz, hence the summed phase, as in AddKick.
    phase += 2.0 * kPi * f / kSampleRate;
    double env = std::exp(-t * 9.0) * std::fmin(1.0, t * 500.0);
    out[i] = float((std::sin(phase) > 0.0 ? 0.6 : -0.6) * env + 0.3 * std::sin(2.0 * phase) * env);
  }
  Normalise(out, 0.8f);
  return out;
}

Samples makeClick() {
  Samples out(size_t(0.03 * kSampleRate), 0.0f);
  Noise noise;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    out[i] = float((noise.next() * 0.5 + std::sin(2.0 * kPi * 2000.0 * t)) * std::exp(-t * 200.0));
  }
  Normalise(out, 0.8f);
  return out;
}

Samples makeWallTone(double frequency) {
  const double length = 0.25;
  Samples out(size_t(length * kSampleRate), 0.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    double w = 2.0 * kPi * frequency * t;
    double env = std::exp(-t * 14.0) * std::fmin(1.0, t * 300.0);
    out[i] = float((std::sin(w) + 0.5 * std::sin(1.5 * w)) * env);
  }
  Normalise(out, 0.8f);
  return out;
}

std::vector<uint8_t> encodeWav(const Samples& samples, int sampleRate) {
  std::vector<uint8_t> out;
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&out](uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto tag = [&out](const char* s) { out.insert(out.end(), s, s + 4); };
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 8 of the 44 header bytes.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(sampleRate));
  u32(uint32_t(sampleRate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float v : samples) {
    float c = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
    // Scaling by 32767 keeps 1.0 within int16_t. The cast through int16_t keeps the two's
    // complement bits, so -1 is stored as 0xFFFF.
    u16(uint16_t(int16_t(std::lround(c * 32767.0f))));
  }
  return out;
}

// Needs at least 2 rings, as the pole faces refer to ring 1. 8 rings of 12 segments give 2 + 7 *
// 12 = 86 vertices.
std::string makeSphereObj(int rings, int segments) {
  std::string s = "o sphere\n";
  char line[96];
  const double r = 0.5;
  std::snprintf(line, sizeof line, "v 0 %.6f 0\n", r);
  s += line;
  for (int ring = 1; ring < rings; ++ring) {
    double phi = kPi * ring / rings;
    for (int seg = 0; seg < segments; ++seg) {
      double theta = 2.0 * kPi * seg / segments;
      std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", r * std::sin(phi) * std::cos(theta),
                    r * std::cos(phi), r * std::sin(phi) * std::sin(theta));
      s += line;
    }
  }
  std::snprintf(line, sizeof line, "v 0 %.6f 0\n", -r);
  s += line;
  // OBJ indices count from 1: the top pole is 1, ring k (1-based) starts at 2 + (k-1) * segments.
  auto at = [segments](int ring, int seg) { return 2 + (ring - 1) * segments + seg % segments; };
  const int bottom = 2 + (rings - 1) * segments;
  for (int seg = 0; seg < segments; ++seg) {
    std::snprintf(line, sizeof line, "f 1 %d %d\n", at(1, seg + 1), at(1, seg));
    s += line;
  }
  for (int ring = 1; ring < rings - 1; ++ring) {
    for (int seg = 0; seg < segments; ++seg) {
      int a = at(ring, seg), b = at(ring, seg + 1), c = at(ring + 1, seg),
          d = at(ring + 1, seg + 1);
      // Splits the quad along a-d. Like the pole faces, both triangles run counter-clockwise seen
      // from outside.
      std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, b, d, a, d, c);
      s += line;
    }
  }
  for (int seg = 0; seg < segments; ++seg) {
    std::snprintf(line, sizeof line, "f %d %d %d\n", bottom, at(rings - 1, seg),
                  at(rings - 1, seg + 1));
    s += line;
  }
  return s;
}

std::string makeConeObj(int segments) {
  std::string s = "o cone\n";
  char line[96];
  s += "v 0 0.5 0\n";   // 1: apex
  s += "v 0 -0.5 0\n";  // 2: centre of the base
  for (int seg = 0; seg < segments; ++seg) {
    double theta = 2.0 * kPi * seg / segments;
    std::snprintf(line, sizeof line, "v %.6f -0.5 %.6f\n", 0.5 * std::cos(theta),
                  0.5 * std::sin(theta));
    s += line;
  }
  for (int seg = 0; seg < segments; ++seg) {
    // With 12 segments the last side joins rim vertex 14 back to vertex 3.
    int a = 3 + seg, b = 3 + (seg + 1) % segments;
    std::snprintf(line, sizeof line, "f 1 %d %d\nf 2 %d %d\n", b, a, a, b);
    s += line;
  }
  return s;
}

bool writeFile(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  // fclose flushes buffered bytes, so a write error may show only here. It stands before "&& ok"
  // so the file is closed after a short write too.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace vellochdata
