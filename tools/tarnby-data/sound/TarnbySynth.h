#ifndef TARNBY_DATA_TARNBY_SYNTH_H
#define TARNBY_DATA_TARNBY_SYNTH_H

// The small synthesiser behind Tarnby's sounds: band-limited oscillators, a deterministic
// noise source, one-pole filters, note envelopes and a mix buffer that either wraps around
// (a loop) or grows (a sound that ends). All state is explicit, so a sound renders to the
// same samples every time.

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

const double kPi = 3.14159265358979323846;

inline double Frequency(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// White noise in -1..1 from a fixed seed (a 32-bit linear congruential generator).
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x2545F491u) : state(seed) {}
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (double)(state >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state;
};

// The polyBLEP correction of a step at phase 0 for an oscillator advancing dt per sample.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A phase accumulator with the usual waveforms; the frequency may change every sample.
class Oscillator {
 public:
  explicit Oscillator(double startPhase = 0) : phase(startPhase) {}
  // Advances by one sample of frequency hz at rate and returns the waveform before the step.
  double Sine(double hz, double rate) { return std::sin(2 * kPi * Step(hz, rate)); }
  double Saw(double hz, double rate) {
    const double dt = hz / rate;
    const double t = Step(hz, rate);
    return 2.0 * t - 1.0 - PolyBlep(t, dt);
  }
  // Pulse of the given duty (0..1): high for the first part of the period, low after, moved
  // so that it averages zero (a narrow pulse would otherwise carry a constant offset).
  double Pulse(double hz, double rate, double duty) {
    const double dt = hz / rate;
    const double t = Step(hz, rate);
    double v = t < duty ? 1.0 : -1.0;
    v += PolyBlep(t, dt);
    double u = t - duty;
    if (u < 0) u += 1.0;
    v -= PolyBlep(u, dt);
    return v - (2.0 * duty - 1.0);
  }

 private:
  double Step(double hz, double rate) {
    const double t = phase;
    phase += hz / rate;
    phase -= std::floor(phase);
    return t;
  }
  double phase;
};

// One-pole low-pass; the cut-off may change every sample.
class LowPass {
 public:
  double Run(double x, double cutoffHz, double rate) {
    const double a = 1.0 - std::exp(-2 * kPi * cutoffHz / rate);
    y += a * (x - y);
    return y;
  }

 private:
  double y = 0;
};

// Gain of a note held `held` seconds and let go over `release` seconds: a linear attack,
// then an exponential decay (`decay` seconds to fall by 1/e; 0 holds), then a quadratic fall
// to exactly zero, so no note starts or ends with a step.
inline double Envelope(double t, double attack, double decay, double held, double release) {
  double g = (attack > 0 && t < attack) ? t / attack : 1.0;
  if (decay > 0) g *= std::exp(-t / decay);
  if (t > held) {
    const double u = (t - held) / release;
    g *= (u >= 1) ? 0.0 : (1 - u) * (1 - u);
  }
  return g;
}

// Mono mix. A wrapping mix has a fixed length and folds everything past its end back to its
// start; a growing one extends to whatever is added.
class Mix {
 public:
  Mix(size_t frames, bool wraps) : samples(frames), wrap(wraps) {}
  void Add(size_t at, double v) {
    if (wrap) {
      samples[at % samples.size()] += v;
      return;
    }
    if (at >= samples.size()) samples.resize(at + 1);
    samples[at] += v;
  }
  size_t Frames() const { return samples.size(); }
  std::vector<double> samples;

 private:
  bool wrap;
};

// Scales the samples so that the loudest is `peak`, as floats.
inline std::vector<float> Normalise(const std::vector<double>& samples, double peak) {
  double loudest = 0;
  for (double s : samples) loudest = std::fmax(loudest, std::fabs(s));
  const double gain = loudest > 0 ? peak / loudest : 0.0;
  std::vector<float> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) out[i] = (float)(samples[i] * gain);
  return out;
}

}  // namespace synth

#endif
