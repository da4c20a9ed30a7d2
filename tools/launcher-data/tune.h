// The launcher's menu tune: a small text score (tempo, one chord a bar, a melody line) and
// the synthesis that turns it into a stereo loop. The loop is periodic by construction:
// every sound that rings past the loop's end, echoes included, wraps around to its start, so
// playing the frames over and over has no seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

const int kTuneSampleRate = 44100;

struct tune_chord_t {
  int root;  // MIDI note number
  bool minor;
};

struct tune_note_t {
  double start;   // in beats from the loop start
  double length;  // in beats
  int pitch;      // MIDI note number
};

struct tune_t {
  double tempo = 0;  // beats per minute
  int beats_per_bar = 0;
  std::vector<tune_chord_t> chords;  // one per bar
  std::vector<tune_note_t> melody;
};

// Reads a score. Returns false with a message naming the line for anything it does not take:
// unknown keywords, bad pitches or lengths, or a melody that does not fill the chord line.
bool tune_parse(const std::string& text, tune_t& tune, std::string& error);

// Frames of one loop: bars x beats per bar at the tempo, at kTuneSampleRate.
uint32_t tune_frame_count(const tune_t& tune);

// Synthesises one loop as interleaved stereo floats, peak-normalised to `peak` (0..1).
std::vector<float> tune_render(const tune_t& tune, float peak);
