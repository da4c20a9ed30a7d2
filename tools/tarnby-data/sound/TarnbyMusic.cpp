// The music: a score's chords and melody played by a pad, a bass line, an arpeggio, a lead
// with an echo and, in the busier pieces, drums. Each piece has its own arrangement; the
// notes come from its score.
#include <cmath>
#include <cstring>

#include "TarnbySound.h"
#include "TarnbySynth.h"
#include "tune.h"

namespace {

using synth::Envelope;
using synth::Frequency;
using synth::Mix;

const double kRate = kTarnbySoundRate;

enum class Lead { Bell, Pulse, Saw };

// How a piece is played. Steps are notes per beat (0: the part is silent).
struct Arrangement {
  // Must equal a SoundEntry's file name, since FindArrangement compares the two with strcmp.
  const char* file;
  Lead lead;
  double leadLevel;
  double padLevel;
  double padCutoff;  // Hz
  int bassSteps;
  const int* bassPattern;  // semitones over the root, one per step, repeating every 8 steps
  double bassLevel;
  int arpSteps;
  double arpLevel;
  bool kick, snare, hats;
  // Shared by the whole kit: the kick takes it in full, the snare 0.6 of it, the hats 0.12 on the
  // beat and 0.18 off it. At 0.30 that is 0.30, 0.18, 0.036 and 0.054.
  double drumLevel;
  // Bars without drums at the start and the end. An in-game piece may start over the end of
  // the one before, not on its beat: their drums should not meet.
  int bareBarsAtStart, bareBarsAtEnd;
};

const int kBassRoots[8] = {0, 0, 0, 0, 0, 0, 0, 0};
const int kBassOctaves[8] = {0, 12, 0, 12, 0, 12, 0, 12};
const int kBassFifths[8] = {0, 0, 7, 0, 0, 0, 7, 12};
// Patterns restart at each bar. At one step a beat, a four-beat bar gets no further than 0, 7, 12,
// 7.
const int kBassWalk[8] = {0, 7, 12, 7, 0, 7, 12, 10};

// The values follow the field order of Arrangement, so a new field needs a value in the same place
// in each row. A piece of music without a row here fails to render with an error.
const Arrangement kArrangements[] = {
    // The title: a driving march into the unknown.
    {"loop.ogg", Lead::Saw, 0.16, 0.05, 1400, 2, kBassOctaves, 0.22, 2, 0.05, true, true, true,
     0.30, 0, 0},
    // The ending: calm, bells over a slow pad.
    {"endloop.ogg", Lead::Bell, 0.20, 0.07, 1800, 1, kBassWalk, 0.20, 1, 0.05, false, false, true,
     0.10, 0, 0},
    // The three in-game pieces: the ground floor, the upper floor, the lowest floor.
    {"loop2.ogg", Lead::Pulse, 0.12, 0.05, 1100, 2, kBassRoots, 0.22, 4, 0.035, true, false, true,
     0.26, 2, 8},
    {"loop3.ogg", Lead::Saw, 0.13, 0.05, 1300, 2, kBassOctaves, 0.22, 4, 0.04, true, true, true,
     0.28, 2, 4},
    {"loop4.ogg", Lead::Bell, 0.20, 0.06, 800, 2, kBassFifths, 0.24, 0, 0.0, true, false, true,
     0.24, 2, 8},
};

// Returns a pointer into the static table, or null for an unknown file, which RenderTarnbyMusic
// turns into an error message.
const Arrangement* FindArrangement(const char* file) {
  for (const Arrangement& a : kArrangements) {
    if (std::strcmp(a.file, file) == 0) return &a;
  }
  return nullptr;
}

// One note for the renderers below. The held time leaves out the release, which each renderer
// adds, so a note sounds longer than it is held. Pitch is a MIDI number: 69 is 440 Hz.
struct Note {
  size_t start;  // frame
  double held;   // seconds
  int pitch;
};

// Two saws, 0.3% below and above the pitch, beat slowly against each other: at 220 Hz they run at
// 219.34 and 220.66, about 1.3 beats a second. The one-second release overlaps the half-second
// attack of the next chord, so chords melt together.
void RenderPad(Mix& mix, Note n, double level, double cutoff) {
  const double release = 1.0;
  const size_t length = (size_t)((n.held + release) * kRate);
  const double f = Frequency(n.pitch);
  synth::Oscillator a(0.0), b(0.37);
  synth::LowPass lp1, lp2;
  for (size_t j = 0; j < length; ++j) {
    const double t = j / kRate;
    const double g = level * Envelope(t, 0.5, 0, n.held, release);
    const double s = a.Saw(f * 0.997, kRate) + b.Saw(f * 1.003, kRate);
    mix.Add(n.start + j, g * lp2.Run(lp1.Run(s, cutoff, kRate), cutoff, kRate));
  }
}

void RenderBass(Mix& mix, Note n, double level) {
  const double release = 0.05;
  const size_t length = (size_t)((n.held + release) * kRate);
  const double f = Frequency(n.pitch);
  synth::Oscillator osc;
  synth::LowPass lp;
  for (size_t j = 0; j < length; ++j) {
    const double t = j / kRate;
    const double g = level * Envelope(t, 0.004, 0.35, n.held, release);
    // The filter opens at 1620 Hz and closes towards 220, which gives the note its pluck; after
    // 0.06 seconds it is at about 735 Hz.
    const double cutoff = 220 + 1400 * std::exp(-t / 0.06);
    mix.Add(n.start + j, g * lp.Run(osc.Pulse(f, kRate, 0.5), cutoff, kRate));
  }
}

void RenderArp(Mix& mix, Note n, double level) {
  const double release = 0.06;
  const size_t length = (size_t)((n.held + release) * kRate);
  const double f = Frequency(n.pitch);
  synth::Oscillator osc;
  synth::LowPass lp;
  for (size_t j = 0; j < length; ++j) {
    const double t = j / kRate;
    const double g = level * Envelope(t, 0.002, 0.09, n.held, release);
    mix.Add(n.start + j, g * lp.Run(osc.Pulse(f, kRate, 0.25), 3000, kRate));
  }
}

// The bell computes its phase straight from t, so the vibrato reaches just the pulse and the saw,
// whose oscillators accumulate phase and can change frequency without a jump.
void RenderLead(Mix& mix, Note n, Lead kind, double level) {
  const double release = kind == Lead::Bell ? 0.4 : 0.12;
  const size_t length = (size_t)((n.held + release) * kRate);
  const double f = Frequency(n.pitch);
  synth::Oscillator carrier, vibrato;
  synth::LowPass lp;
  for (size_t j = 0; j < length; ++j) {
    const double t = j / kRate;
    // Vibrato sets in after the attack.
    const double depth = t < 0.2 ? 0.0 : std::fmin(1.0, (t - 0.2) / 0.3) * 0.004;
    // Depth grows from 0 at 0.2 seconds to 0.004 at 0.5, which moves a 440 Hz note by up to 1.76
    // Hz either way.
    const double hz = f * (1.0 + depth * vibrato.Sine(5.2, kRate));
    double s = 0, g = 0;
    switch (kind) {
      case Lead::Bell: {
        // A sine modulated at twice its frequency, the modulation dying away first.
        g = Envelope(t, 0.004, 0.9, n.held, release);
        const double index = 1.6 * std::exp(-t / 0.3);
        s = std::sin(2 * synth::kPi * f * t + index * std::sin(4 * synth::kPi * f * t));
        break;
      }
      case Lead::Pulse:
        g = Envelope(t, 0.01, 0, n.held, release);
        s = lp.Run(carrier.Pulse(hz, kRate, 0.3), 2400, kRate);
        break;
      case Lead::Saw:
        g = Envelope(t, 0.01, 0, n.held, release);
        s = lp.Run(carrier.Saw(hz, kRate), 2000 + 1500 * std::exp(-t / 0.15), kRate);
        break;
    }
    mix.Add(n.start + j, level * g * s);
  }
}

void RenderKick(Mix& mix, size_t at, double level) {
  const size_t length = (size_t)(0.3 * kRate);
  synth::Oscillator osc;
  for (size_t j = 0; j < length; ++j) {
    const double t = j / kRate;
    const double hz = 45 + 110 * std::exp(-t / 0.03);
    // The linear factor brings the end to silence. After 0.3 seconds the exponential alone would
    // still leave about 3.6% of the level, heard as a click.
    const double g = level * std::exp(-t / 0.09) * (1 - (double)j / length);
    mix.Add(at + j, g * osc.Sine(hz, kRate));
  }
}

// The caller's noise source runs on from hit to hit, so hits differ, yet the sequence repeats on
// each run. Adding or reordering drum hits changes the noise of those after them.
void RenderSnare(Mix& mix, size_t at, double level, synth::Noise& noise) {
  const size_t length = (size_t)(0.2 * kRate);
  synth::Oscillator osc;
  synth::LowPass lp;
  for (size_t j = 0; j < length; ++j) {
    const double t = j / kRate;
    const double n = noise.Next();
    // Taking the low-passed noise away from the noise leaves its high part.
    const double bright = n - lp.Run(n, 1200, kRate);
    const double g = level * (1 - (double)j / length);
    mix.Add(at + j, g * (0.55 * std::exp(-t / 0.06) * bright +
                         0.5 * std::exp(-t / 0.04) * osc.Sine(185, kRate)));
  }
}

void RenderHat(Mix& mix, size_t at, double level, double decay, synth::Noise& noise) {
  // Five decay times: 0.1 seconds for a decay of 0.02. By then the exponential is below 1%.
  const size_t length = (size_t)(decay * 5 * kRate);
  synth::LowPass lp;
  for (size_t j = 0; j < length; ++j) {
    const double t = j / kRate;
    const double n = noise.Next();
    const double g = level * std::exp(-t / decay) * (1 - (double)j / length);
    mix.Add(at + j, g * (n - lp.Run(n, 5000, kRate)));
  }
}

// Mono echo: each repeat `delay` frames later and `feedback` as loud; a wrapping mix wraps
// the repeats too.
void AddEcho(Mix& mix, const Mix& dry, size_t delay, double feedback, int repeats) {
  // With a feedback of 0.35 the repeats play at 0.35, 0.12, 0.043, 0.015 and 0.005. The dry mix
  // must be a separate buffer from the target, or the repeats would be echoed again.
  double gain = 1.0;
  for (int k = 1; k <= repeats; ++k) {
    gain *= feedback;
    for (size_t i = 0; i < dry.Frames(); ++i) {
      // Skipping zeros also keeps a growing mix from being extended by silence.
      if (dry.samples[i] != 0) mix.Add(i + k * delay, gain * dry.samples[i]);
    }
  }
}

// A score has one chord per bar. Sixteen chords of 4 beats at tempo 120 are 64 beats, 32 seconds,
// 705600 frames.
size_t ScoreFrames(const tune_t& tune) {
  const double beats = (double)tune.chords.size() * tune.beats_per_bar;
  return (size_t)std::llround(beats * 60.0 / tune.tempo * kRate);
}

std::vector<float> RenderScore(const tune_t& tune, const Arrangement& a, bool loop) {
  const size_t frames = ScoreFrames(tune);
  const double beatSeconds = 60.0 / tune.tempo;
  const double beatFrames = beatSeconds * kRate;
  // Rounds from the start of the piece, so errors do not add up. At tempo 130 a beat is 10176.92
  // frames: beat 10 falls on 101769, where ten rounded beats would give 101770.
  auto at = [&](double beat) { return (size_t)std::llround(beat * beatFrames); };
  Mix mix(frames, loop);
  // The melody has its own mix so that the echo repeats it and nothing else. Both mixes wrap for a
  // loop, which carries the tails of the last notes into its start.
  Mix lead(frames, loop);
  synth::Noise noise;

  const size_t bars = tune.chords.size();
  const int bpb = tune.beats_per_bar;
  for (size_t bar = 0; bar < bars; ++bar) {
    const tune_chord_t& c = tune.chords[bar];
    const int third = c.minor ? 3 : 4;
    const double barBeat = (double)bar * bpb;
    // The pad holds a chord for as many bars as it repeats.
    const bool continues =
        bar > 0 && tune.chords[bar - 1].root == c.root && tune.chords[bar - 1].minor == c.minor;
    // For the chords C, C, G the first bar plays a pad two bars long, the second plays none and
    // the third starts a new one.
    if (!continues) {
      size_t span = 1;
      while (bar + span < bars && tune.chords[bar + span].root == c.root &&
             tune.chords[bar + span].minor == c.minor) {
        ++span;
      }
      const double held = span * bpb * beatSeconds;
      for (int interval : {0, third, 7, 12}) {
        RenderPad(mix, {at(barBeat), held, c.root + interval}, a.padLevel, a.padCutoff);
      }
    }
    for (int s = 0; s < bpb * a.bassSteps; ++s) {
      const double beat = barBeat + (double)s / a.bassSteps;
      // Root 57 with kBassFifths gives 45, 45, 52, 45, 45, 45, 52, 57.
      const int pitch = c.root - 12 + a.bassPattern[s % 8];
      RenderBass(mix, {at(beat), 0.8 * beatSeconds / a.bassSteps, pitch}, a.bassLevel);
    }
    if (a.arpSteps > 0) {
      static const int kSteps[8] = {0, 1, 2, 3, 2, 1, 2, 3};
      // The chord an octave up, with its own octave on top: 69, 72, 76, 81 for a minor chord on
      // 57. kSteps picks from these four, so its values must stay within 0..3.
      const int tones[4] = {c.root + 12, c.root + 12 + third, c.root + 19, c.root + 24};
      for (int s = 0; s < bpb * a.arpSteps; ++s) {
        const double beat = barBeat + (double)s / a.arpSteps;
        RenderArp(mix, {at(beat), 0.5 * beatSeconds / a.arpSteps, tones[kSteps[s % 8]]},
                  a.arpLevel);
      }
    }
    // With 16 bars, 2 bare at the start and 8 at the end, drums play in bars 2 to 7, counted from
    // 0. The addition avoids subtracting from an unsigned count, which would wrap in a piece
    // shorter than its bare end.
    const bool drums = bar >= (size_t)a.bareBarsAtStart && bar + a.bareBarsAtEnd < bars;
    for (int b = 0; drums && b < bpb; ++b) {
      const double beat = barBeat + b;
      if (a.kick && (b % 2 == 0)) RenderKick(mix, at(beat), a.drumLevel);
      if (a.snare && (b % 2 == 1)) RenderSnare(mix, at(beat), a.drumLevel * 0.6, noise);
      if (a.hats) {
        RenderHat(mix, at(beat), a.drumLevel * 0.12, 0.02, noise);
        RenderHat(mix, at(beat + 0.5), a.drumLevel * 0.18, 0.05, noise);
      }
    }
  }
  for (const tune_note_t& n : tune.melody) {
    RenderLead(lead, {at(n.start), n.length * beatSeconds * 0.92, n.pitch}, a.lead, a.leadLevel);
  }
  AddEcho(mix, lead, at(0.75), 0.35, 5);
  for (size_t i = 0; i < lead.Frames(); ++i) mix.Add(i, lead.samples[i]);

  if (!loop) {
    // The ring of the last notes, faded to silence at its end; a short rise at the start.
    mix.samples.resize(frames + kStretchTailFrames);
    const size_t fade = kTarnbySoundRate;
    for (size_t i = 0; i < fade; ++i) {
      const double u = (double)i / fade;
      mix.samples[mix.samples.size() - 1 - i] *= u * u;
    }
    const size_t rise = kTarnbySoundRate / 200;
    for (size_t i = 0; i < rise; ++i) mix.samples[i] *= (double)i / rise;
  }
  // Scaling comes last and sets the peak to 0.6, so the levels of an arrangement decide the
  // balance between parts, not how loud the piece is.
  return synth::Normalise(mix.samples, 0.6);
}

}  // namespace

// Shares ScoreFrames with the renderer, so the two agree on the length. On failure frames is left
// as it was.
bool TarnbyScoreFrames(const std::string& scoreText, int& frames, std::string& error) {
  tune_t tune;
  if (!tune_parse(scoreText, tune, error)) return false;
  frames = (int)ScoreFrames(tune);
  return true;
}

bool RenderTarnbyMusic(const SoundEntry& sound, const std::string& scoreText,
                       std::vector<float>& samples, std::string& error) {
  const Arrangement* a = FindArrangement(sound.file);
  if (!a) {
    error = std::string("no arrangement for ") + sound.file;
    return false;
  }
  tune_t tune;
  if (!tune_parse(scoreText, tune, error)) return false;
  samples = RenderScore(tune, *a, sound.kind == SoundKind::Loop);
  return true;
}
