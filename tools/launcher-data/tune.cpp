#include "tune.h"

#include <cmath>
#include <cstdlib>

#include "tool_files.h"

namespace {

const double kPi = 3.14159265358979323846;

// "A4", "G#5", "Bb3" -> MIDI note number; the rest of the word (after the octave) goes to
// `rest`. Returns false when the word does not start with a pitch in octaves 0..8.
bool parse_pitch(const std::string& word, int& pitch, std::string& rest) {
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.empty() || word[0] < 'A' || word[0] > 'G') return false;
  int semitone = kSemitones[word[0] - 'A'];
  size_t i = 1;
  if (i < word.size() && (word[i] == '#' || word[i] == 'b')) {
    semitone += (word[i] == '#') ? 1 : -1;
    ++i;
  }
  if (i >= word.size() || word[i] < '0' || word[i] > '8') return false;
  const int octave = word[i] - '0';
  pitch = 12 * (octave + 1) + semitone;
  rest = word.substr(i + 1);
  return true;
}

// A length in beats: a positive decimal with at most three places, e.g. "1", "0.5", "1.25".
bool parse_beats(const std::string& word, double& beats) {
  if (word.empty() || word.size() > 8) return false;
  int whole = 0, fraction = 0, scale = 1;
  size_t i = 0;
  for (; i < word.size() && word[i] != '.'; ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    whole = whole * 10 + (word[i] - '0');
  }
  if (i < word.size()) {
    if (++i == word.size() || word.size() - i > 3) return false;
    for (; i < word.size(); ++i) {
      if (word[i] < '0' || word[i] > '9') return false;
      fraction = fraction * 10 + (word[i] - '0');
      scale *= 10;
    }
  }
  beats = whole + (double)fraction / scale;
  return beats > 0 && beats <= 64;
}

double frequency(int pitch) {
  return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// A stereo loop that every voice adds into; positions wrap around its length.
struct loop_t {
  std::vector<double> left, right;
  size_t frames;
  void add(size_t at, double l, double r) {
    const size_t i = at % frames;
    left[i] += l;
    right[i] += r;
  }
};

// Gain shape of a note held `held` seconds and let go over `release` seconds: a short attack,
// then `decay` (seconds to fall by 1/e; 0 = hold), then a quadratic fall to exactly zero, so
// no note starts or ends with a step.
double envelope(double t, double attack, double decay, double held, double release) {
  double g = (t < attack) ? t / attack : 1.0;
  if (decay > 0) g *= std::exp(-t / decay);
  if (t > held) {
    const double u = (t - held) / release;
    g *= (u >= 1) ? 0.0 : (1 - u) * (1 - u);
  }
  return g;
}

struct note_timing_t {
  size_t start;
  double held;  // seconds
};

void render_pad(loop_t& loop, note_timing_t n, int pitch) {
  const double release = 1.2, rate = kTuneSampleRate;
  const size_t length = (size_t)((n.held + release) * rate);
  const double f = frequency(pitch);
  for (size_t j = 0; j < length; ++j) {
    const double t = j / rate;
    const double g = 0.045 * envelope(t, 0.6, 0, n.held, release);
    double l = 0, r = 0;
    for (int h = 1; h <= 5; ++h) {
      const double a = 1.0 / (h * std::sqrt((double)h));
      l += a * std::sin(2 * kPi * f * h * 0.9985 * t);
      r += a * std::sin(2 * kPi * f * h * 1.0015 * t + 0.5 * h);
    }
    loop.add(n.start + j, g * l, g * r);
  }
}

void render_bass(loop_t& loop, note_timing_t n, int pitch) {
  const double release = 0.12, rate = kTuneSampleRate;
  const size_t length = (size_t)((n.held + release) * rate);
  const double f = frequency(pitch);
  for (size_t j = 0; j < length; ++j) {
    const double t = j / rate;
    const double g = 0.2 * envelope(t, 0.01, 0.8, n.held, release);
    const double s = std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t);
    loop.add(n.start + j, g * s, g * s);
  }
}

void render_pluck(loop_t& loop, note_timing_t n, int pitch, double pan) {
  const double release = 0.3, rate = kTuneSampleRate;
  const size_t length = (size_t)((n.held + release) * rate);
  const double f = frequency(pitch);
  const double gl = std::cos(pan * kPi / 2), gr = std::sin(pan * kPi / 2);
  for (size_t j = 0; j < length; ++j) {
    const double t = j / rate;
    const double g = 0.06 * envelope(t, 0.004, 0.25, n.held, release);
    const double s = std::sin(2 * kPi * f * t) + 0.2 * std::sin(6 * kPi * f * t);
    loop.add(n.start + j, g * gl * s, g * gr * s);
  }
}

// A soft bell: a sine modulated at twice its frequency, the modulation dying away first.
void render_bell(loop_t& loop, note_timing_t n, int pitch) {
  const double release = 0.35, rate = kTuneSampleRate;
  const size_t length = (size_t)((n.held + release) * rate);
  const double f = frequency(pitch);
  for (size_t j = 0; j < length; ++j) {
    const double t = j / rate;
    const double g = 0.13 * envelope(t, 0.005, 1.1, n.held, release);
    const double index = 1.4 * std::exp(-t / 0.35);
    const double s = std::sin(2 * kPi * f * t + index * std::sin(4 * kPi * f * t));
    loop.add(n.start + j, g * s, g * s);
  }
}

// Ping-pong echo over the loop: each repeat `delay` frames later, `feedback` as loud, on the
// other side. Repeats wrap around the loop like the notes do.
void add_echo(loop_t& loop, const loop_t& dry, size_t delay, double feedback, int repeats) {
  std::vector<double> l = dry.left, r = dry.right;
  for (int k = 0; k < repeats; ++k) {
    std::vector<double> nl(loop.frames), nr(loop.frames);
    for (size_t i = 0; i < loop.frames; ++i) {
      const size_t to = (i + delay) % loop.frames;
      nl[to] = feedback * r[i];
      nr[to] = feedback * l[i];
    }
    l.swap(nl);
    r.swap(nr);
    for (size_t i = 0; i < loop.frames; ++i) {
      loop.left[i] += l[i];
      loop.right[i] += r[i];
    }
  }
}

}  // namespace

bool tune_parse(const std::string& text, tune_t& tune, std::string& error) {
  tune = tune_t();
  double melody_beats = 0;
  for (const tool_line_t& line : tool_split_lines(text)) {
    const std::string where = "line " + std::to_string(line.number) + ": ";
    const std::string& key = line.words[0];
    if (key == "tempo" || key == "bar") {
      long v = 0;
      if (line.words.size() != 2 ||
          !tool_parse_int(line.words[1], 1, key == "tempo" ? 400 : 16, v)) {
        error = where + key + " takes one whole number";
        return false;
      }
      if (key == "tempo") {
        tune.tempo = (double)v;
      } else {
        tune.beats_per_bar = (int)v;
      }
    } else if (key == "chords") {
      for (size_t i = 1; i < line.words.size(); ++i) {
        // A chord is written as its root with an "m" for minor before the octave: "Am3".
        std::string word = line.words[i];
        tune_chord_t chord{0, false};
        const size_t m = word.find('m');
        if (m != std::string::npos) {
          chord.minor = true;
          word.erase(m, 1);
        }
        std::string rest;
        if (!parse_pitch(word, chord.root, rest) || rest != "") {
          error = where + "bad chord " + line.words[i] + " (root, m for minor, octave: Am3)";
          return false;
        }
        tune.chords.push_back(chord);
      }
    } else if (key == "melody") {
      for (size_t i = 1; i < line.words.size(); ++i) {
        const std::string& w = line.words[i];
        const size_t colon = w.find(':');
        tune_note_t note{melody_beats, 0, -1};
        std::string rest;
        if (colon == std::string::npos || !parse_beats(w.substr(colon + 1), note.length) ||
            (w.substr(0, colon) != "-" &&
             (!parse_pitch(w.substr(0, colon), note.pitch, rest) || rest != ""))) {
          error = where + "bad note " + w + " (pitch:beats or -:beats)";
          return false;
        }
        melody_beats += note.length;
        if (note.pitch >= 0) tune.melody.push_back(note);
      }
    } else {
      error = where + "unknown keyword " + key;
      return false;
    }
  }
  if (tune.tempo <= 0 || tune.beats_per_bar <= 0 || tune.chords.empty()) {
    error = "the score needs tempo, bar and chords";
    return false;
  }
  const double loop_beats = (double)tune.chords.size() * tune.beats_per_bar;
  if (std::fabs(melody_beats - loop_beats) > 1e-9) {
    error = "the melody lasts " + std::to_string(melody_beats) + " beats, the chords " +
            std::to_string(loop_beats);
    return false;
  }
  return true;
}

uint32_t tune_frame_count(const tune_t& tune) {
  const double beats = (double)tune.chords.size() * tune.beats_per_bar;
  return (uint32_t)std::llround(beats * 60.0 / tune.tempo * kTuneSampleRate);
}

std::vector<float> tune_render(const tune_t& tune, float peak) {
  const size_t frames = tune_frame_count(tune);
  const double beat_seconds = 60.0 / tune.tempo;
  const double beat_frames = beat_seconds * kTuneSampleRate;
  auto at = [&](double beat) { return (size_t)std::llround(beat * beat_frames) % frames; };
  loop_t mix{std::vector<double>(frames), std::vector<double>(frames), frames};
  loop_t bells{std::vector<double>(frames), std::vector<double>(frames), frames};

  const size_t bars = tune.chords.size();
  const int bpb = tune.beats_per_bar;
  for (size_t bar = 0; bar < bars; ++bar) {
    const tune_chord_t& c = tune.chords[bar];
    const int third = c.minor ? 3 : 4;
    const double bar_beat = (double)bar * bpb;
    // The pad holds a chord for as many bars as it repeats (not past the loop's end).
    const bool continues =
        bar > 0 && tune.chords[bar - 1].root == c.root && tune.chords[bar - 1].minor == c.minor;
    if (!continues) {
      size_t span = 1;
      while (bar + span < bars && tune.chords[bar + span].root == c.root &&
             tune.chords[bar + span].minor == c.minor) {
        ++span;
      }
      const note_timing_t n{at(bar_beat), span * bpb * beat_seconds};
      for (int interval : {0, third, 7}) render_pad(mix, n, c.root + interval);
    }
    // Bass on the bar's first beat and halfway.
    for (int half = 0; half < 2; ++half) {
      const double beat = bar_beat + half * bpb / 2.0;
      render_bass(mix, {at(beat), bpb / 2.0 * beat_seconds * 0.9}, c.root - 12 + (half ? 7 : 0));
    }
    // Eighth-note arpeggio over the chord, an octave up, swaying left and right.
    static const int kSteps[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    const int tones[4] = {c.root + 12, c.root + 12 + third, c.root + 19, c.root + 24};
    for (int e = 0; e < bpb * 2; ++e) {
      const double beat = bar_beat + e * 0.5;
      render_pluck(mix, {at(beat), 0.4 * beat_seconds}, tones[kSteps[e % 8]],
                   (e & 1) ? 0.72 : 0.28);
    }
  }
  for (const tune_note_t& n : tune.melody) {
    render_bell(bells, {at(n.start), n.length * beat_seconds * 0.95}, n.pitch);
  }
  add_echo(mix, bells, (size_t)std::llround(0.75 * beat_frames), 0.33, 6);
  for (size_t i = 0; i < frames; ++i) {
    mix.left[i] += bells.left[i];
    mix.right[i] += bells.right[i];
  }

  double loudest = 0;
  for (size_t i = 0; i < frames; ++i) {
    loudest = std::fmax(loudest, std::fmax(std::fabs(mix.left[i]), std::fabs(mix.right[i])));
  }
  const double gain = (loudest > 0) ? peak / loudest : 0.0;
  std::vector<float> out(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    out[2 * i] = (float)(mix.left[i] * gain);
    out[2 * i + 1] = (float)(mix.right[i] * gain);
  }
  return out;
}
