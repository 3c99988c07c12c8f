// Synth: the small synthesiser behind `ringfall-cli sounds`: oscillators, envelopes, filters and
// buffer helpers in double precision. Everything is deterministic (seeded noise, no clock), so the
// same build writes the same sound files byte for byte.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace sound {

constexpr double kTau = 6.283185307179586476925;

using Buffer = std::vector<double>;

// Seeded white noise in -1..1 (xorshift64*).
class Noise {
 public:
  explicit Noise(uint64_t seed) : state(seed ? seed : 0x9e3779b97f4a7c15ull) {}
  double Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<double>((state * 0x2545f4914f6cdd1dull) >> 11) / 4503599627370496.0 - 1.0;
  }

 private:
  uint64_t state;
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double NoteHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A phase that advances at a changing frequency, so glides stay smooth.
class Phase {
 public:
  double Step(double hz, double rate) {
    const double now = phase;
    phase += hz / rate;
    phase -= std::floor(phase);
    return now;
  }

 private:
  double phase = 0;
};

inline double Sine(double phase) {
  return std::sin(kTau * phase);
}

// Band-limited saw / square / triangle from harmonics below `limitHz`, so nothing aliases.
double Saw(double phase, double hz, double limitHz = 9000);
double Square(double phase, double hz, double limitHz = 9000);
double Triangle(double phase, double hz, double limitHz = 9000);

// Attack-decay envelope: a raised-cosine rise over `attack` seconds, then an exponential fall with
// time constant `decay`.
inline double AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(M_PI * t / attack);
  return std::exp(-(t - attack) / decay);
}

// A level that rises over `attack`, holds until `length - release`, and falls to 0 at `length`, with
// raised-cosine edges.
double Gate(double t, double length, double attack, double release);

// One-pole low-pass filter.
class LowPass {
 public:
  double Process(double in, double cutoffHz, double rate) {
    const double a = 1.0 - std::exp(-kTau * cutoffHz / rate);
    state += a * (in - state);
    return state;
  }

 private:
  double state = 0;
};

// State-variable filter (Chamberlin) giving low, band and high pass at once.
class StateVariable {
 public:
  void Process(double in, double cutoffHz, double q, double rate);
  double low = 0, band = 0, high = 0;
};

// Frequency-modulated bell: a carrier modulated at `ratio` × its frequency, with the modulation
// index falling from `index` as the note decays, which is what makes it sound struck.
double Bell(double t, double hz, double ratio, double index, double decay);

// Buffer helpers.
Buffer Silence(double seconds, int rate);
// 1 except over the last few milliseconds of a part, where it falls to 0: a note cut off while it still
// rings would click.
double TailFade(size_t index, size_t size, int rate);
// Adds `part` into `into` from `atSeconds` on, scaled by `gain` (growing `into` as needed); the part's
// end is faded.
void Mix(Buffer& into, const Buffer& part, double atSeconds, int rate, double gain = 1.0);
// Short raised-cosine fades at both ends, so a sound never starts or stops with a click.
void FadeEdges(Buffer& buffer, int rate, double fadeInSeconds = 0.002, double fadeOutSeconds = 0.01);
// Scales the buffer so its largest sample is `peak`.
void Normalise(Buffer& buffer, double peak);
double PeakOf(const Buffer& buffer);
// Removes a constant offset (a decaying low tone can leave one), which would waste headroom.
void RemoveDc(Buffer& buffer);

}  // namespace sound
