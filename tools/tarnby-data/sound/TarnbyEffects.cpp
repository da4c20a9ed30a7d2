// The effects: each a few voices of the synthesiser, shaped to its moment in the game.
#include <cmath>
#include <cstring>

#include "TarnbySound.h"
#include "TarnbySynth.h"

namespace {

using synth::Mix;

const double kRate = kTarnbySoundRate;

size_t Frames(double seconds) {
  return (size_t)std::llround(seconds * kRate);
}

// A rise at the start and a fall at the end, so that an effect starts and stops at silence
// whatever its voices do there.
void FadeEnds(Mix& mix, double riseSeconds, double fallSeconds) {
  const size_t frames = mix.Frames();
  const size_t rise = Frames(riseSeconds), fall = Frames(fallSeconds);
  for (size_t i = 0; i < rise && i < frames; ++i) mix.samples[i] *= (double)i / rise;
  for (size_t i = 0; i < fall && i < frames; ++i) {
    const double u = (double)i / fall;
    mix.samples[frames - 1 - i] *= u * u;
  }
}

// Arrival: a rising, shimmering sweep that settles into a chord of bells as the traveller
// takes shape.
void Start(Mix& mix) {
  synth::Noise noise(7);
  synth::Oscillator a, b, trem;
  synth::LowPass lp, lp2;
  const double length = 2.8;
  for (size_t j = 0; j < mix.Frames(); ++j) {
    const double t = j / kRate;
    const double u = t / length;
    const double rise = std::sin(synth::kPi * std::fmin(1.0, u * 1.15));
    const double hz = 180 * std::pow(2.0, 3.0 * std::fmin(u, 0.8));
    const double shimmer = 0.6 + 0.4 * trem.Sine(9 + 20 * u, kRate);
    const double tone = a.Saw(hz, kRate) * 0.5 + b.Saw(hz * 1.5 * 1.004, kRate) * 0.35;
    const double whoosh =
        lp2.Run(lp.Run(noise.Next(), 300 + 1500 * u, kRate), 300 + 1500 * u, kRate);
    mix.Add(j, rise * (0.45 * shimmer * tone + 0.8 * whoosh));
  }
  // Bells of the chord it lands on.
  const int notes[4] = {74, 78, 81, 86};
  for (int k = 0; k < 4; ++k) {
    const size_t at = Frames(1.55 + 0.11 * k);
    for (size_t j = 0; at + j < mix.Frames(); ++j) {
      const double t = j / kRate;
      const double f = synth::Frequency(notes[k]);
      const double index = 1.2 * std::exp(-t / 0.2);
      mix.Add(at + j,
              0.3 * std::exp(-t / 0.5) *
                  std::sin(2 * synth::kPi * f * t + index * std::sin(4 * synth::kPi * f * t)));
    }
  }
}

// Greeting: a friendly two-note chirp going up.
void Hello(Mix& mix) {
  synth::Oscillator osc, vib;
  synth::LowPass lp;
  const double split = 0.13;
  for (size_t j = 0; j < mix.Frames(); ++j) {
    const double t = j / kRate;
    const bool second = t >= split;
    const double local = second ? t - split : t;
    const double base = second ? 988 : 659;
    const double glide = second ? 1.0 + 0.03 * std::fmin(1.0, local / 0.05) : 1.0;
    const double hz = base * glide * (1 + 0.01 * vib.Sine(14, kRate));
    const double g = std::fmin(1.0, local / 0.008) * std::exp(-local / (second ? 0.12 : 0.07));
    mix.Add(j, g * lp.Run(osc.Pulse(hz, kRate, 0.4), 3500, kRate));
  }
}

// Jump: a quick square sweep upwards.
void Jump(Mix& mix) {
  synth::Oscillator osc;
  synth::LowPass lp;
  for (size_t j = 0; j < mix.Frames(); ++j) {
    const double t = j / kRate;
    const double hz = 220 * std::pow(2.0, std::fmin(t / 0.16, 1.0) * 1.6);
    const double g = std::fmin(1.0, t / 0.004) * std::exp(-t / 0.1);
    mix.Add(j, g * lp.Run(osc.Pulse(hz, kRate, 0.5), 2500, kRate));
  }
}

// Pickup: a bright rising arpeggio of bells.
void Pickup(Mix& mix) {
  const int notes[4] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) {
    const size_t at = Frames(0.06 * k);
    const double f = synth::Frequency(notes[k]);
    for (size_t j = 0; at + j < mix.Frames(); ++j) {
      const double t = j / kRate;
      const double index = 1.0 * std::exp(-t / 0.08);
      const double g = std::fmin(1.0, t / 0.003) * std::exp(-t / (k == 3 ? 0.22 : 0.1));
      mix.Add(at + j,
              g * std::sin(2 * synth::kPi * f * t + index * std::sin(2 * synth::kPi * f * t)));
    }
  }
}

// Relay off: a power-down, a buzzing tone that sinks and dies.
void Off(Mix& mix) {
  synth::Oscillator saw, buzz;
  synth::LowPass lp;
  for (size_t j = 0; j < mix.Frames(); ++j) {
    const double t = j / kRate;
    const double hz = 520 * std::pow(2.0, -3.2 * t / 0.9);
    const double g =
        std::fmin(1.0, t / 0.005) * (1 - t / 0.95) * (0.75 + 0.25 * buzz.Sine(30, kRate));
    mix.Add(j, g * lp.Run(saw.Saw(hz, kRate), 1800 - 1400 * t, kRate));
  }
}

// Punch: a low thump with a short slap of noise.
void Punch(Mix& mix) {
  synth::Noise noise(11);
  synth::Oscillator osc;
  synth::LowPass lp;
  for (size_t j = 0; j < mix.Frames(); ++j) {
    const double t = j / kRate;
    const double hz = 55 + 140 * std::exp(-t / 0.025);
    const double body = std::exp(-t / 0.07) * osc.Sine(hz, kRate);
    const double slap = std::exp(-t / 0.02) * lp.Run(noise.Next(), 2500, kRate);
    mix.Add(j, std::fmin(1.0, t / 0.002) * (body + 0.9 * slap));
  }
}

// Shield: a metallic ring with a crackle, of partials that are no harmonics of each other.
void Shield(Mix& mix) {
  synth::Noise noise(23);
  synth::LowPass lp;
  const double partials[4] = {620, 1017, 1483, 2211};
  for (size_t j = 0; j < mix.Frames(); ++j) {
    const double t = j / kRate;
    double ring = 0;
    for (int k = 0; k < 4; ++k) {
      ring += std::sin(2 * synth::kPi * partials[k] * t *
                       (1 + 0.02 * std::sin(2 * synth::kPi * 7 * t))) *
              std::exp(-t / (0.25 - 0.04 * k)) / (1 + k);
    }
    const double n = noise.Next();
    const double crackle = (n - lp.Run(n, 3000, kRate)) * std::exp(-t / 0.05);
    mix.Add(j, std::fmin(1.0, t / 0.002) * (0.8 * ring + 0.5 * crackle));
  }
}

// The player's shot: a bright laser falling in pitch.
void Shoot(Mix& mix) {
  synth::Oscillator a, b;
  synth::LowPass lp;
  for (size_t j = 0; j < mix.Frames(); ++j) {
    const double t = j / kRate;
    const double hz = 1700 * std::exp(-t / 0.08) + 260;
    const double g = std::fmin(1.0, t / 0.002) * std::exp(-t / 0.09);
    const double s = 0.7 * a.Pulse(hz, kRate, 0.5) + 0.3 * b.Saw(hz * 1.01, kRate);
    mix.Add(j, g * lp.Run(s, 4000, kRate));
  }
}

// A robot's blaster: lower and rougher than the player's shot, with a burst of noise.
void Blast(Mix& mix) {
  synth::Noise noise(31);
  synth::Oscillator a, wobble;
  synth::LowPass lp, lpNoise;
  for (size_t j = 0; j < mix.Frames(); ++j) {
    const double t = j / kRate;
    const double hz = (700 * std::exp(-t / 0.12) + 110) * (1 + 0.08 * wobble.Sine(38, kRate));
    const double g = std::fmin(1.0, t / 0.003) * std::exp(-t / 0.14);
    const double tone = lp.Run(a.Saw(hz, kRate), 2200, kRate);
    const double burst = lpNoise.Run(noise.Next(), 1800, kRate) * std::exp(-t / 0.06);
    mix.Add(j, g * (0.8 * tone + 1.2 * burst));
  }
}

struct Effect {
  const char* file;
  double seconds;
  void (*render)(Mix&);
};

const Effect kEffects[] = {
    {"blast.ogg", 0.45, Blast},  {"hello.ogg", 0.45, Hello},  {"jump.ogg", 0.32, Jump},
    {"off.ogg", 0.9, Off},       {"pickup.ogg", 0.6, Pickup}, {"punch.ogg", 0.28, Punch},
    {"shield.ogg", 0.5, Shield}, {"shoot.ogg", 0.32, Shoot},  {"start.ogg", 2.8, Start},
};

}  // namespace

bool RenderTarnbyEffect(const SoundEntry& sound, std::vector<float>& samples, std::string& error) {
  for (const Effect& e : kEffects) {
    if (std::strcmp(e.file, sound.file) != 0) continue;
    // Nothing rings past the effect's length: what would is cut, then faded.
    Mix mix(Frames(e.seconds), false);
    e.render(mix);
    mix.samples.resize(Frames(e.seconds));
    FadeEnds(mix, 0.006, std::fmax(0.05, 0.1 * e.seconds));
    samples = synth::Normalise(mix.samples, 0.7);
    return true;
  }
  error = std::string("no effect named ") + sound.file;
  return false;
}
