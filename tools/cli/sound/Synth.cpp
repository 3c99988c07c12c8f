/*
 * Supplies the building blocks that the effect and music recipes share: band-limited waves,
 * envelopes, a resonant filter, an FM bell and whole-buffer tools. The wave and envelope functions
 * work out one sample from a phase or time and keep no state; the filter carries its state between
 * calls, so each sound needs its own.
 */
#include "Synth.h"

#include <algorithm>

namespace sound {

double Saw(double phase, double hz, double limitHz) {
  double sum = 0;
  // Stopping the harmonics at limitHz prevents aliasing, and the fundamental is always kept: 440
  // Hz with a 4000 Hz limit gets 9 harmonics.
  const int harmonics = std::max(1, static_cast<int>(limitHz / std::max(hz, 1.0)));
  for (int k = 1; k <= harmonics; ++k) sum += std::sin(kTau * k * phase) / k;
  return sum * (2.0 / M_PI);
}

double Square(double phase, double hz, double limitHz) {
  double sum = 0;
  const int harmonics = std::max(1, static_cast<int>(limitHz / std::max(hz, 1.0)));
  for (int k = 1; k <= harmonics; k += 2) sum += std::sin(kTau * k * phase) / k;
  return sum * (4.0 / M_PI);
}

double Triangle(double phase, double hz, double limitHz) {
  double sum = 0;
  const int harmonics = std::max(1, static_cast<int>(limitHz / std::max(hz, 1.0)));
  double sign = 1;
  for (int k = 1; k <= harmonics; k += 2, sign = -sign) sum += sign * std::sin(kTau * k * phase) / (k * k);
  return sum * (8.0 / (M_PI * M_PI));
}

double Gate(double t, double length, double attack, double release) {
  if (t < 0 || t >= length) return 0;
  double level = 1;
  if (attack > 0 && t < attack) level = 0.5 - 0.5 * std::cos(M_PI * t / attack);
  const double left = length - t;
  if (release > 0 && left < release) level *= 0.5 - 0.5 * std::cos(M_PI * left / release);
  return level;
}

void StateVariable::Process(double in, double cutoffHz, double q, double rate) {
  // Capping the cutoff at a sixth of the rate keeps f at or below 1. At 22050 Hz, anything above
  // 3675 Hz is treated as 3675.
  const double f = 2.0 * std::sin(M_PI * std::min(cutoffHz, rate / 6.0) / rate);
  const double damping = 1.0 / std::max(q, 0.5);
  // The order matters: low uses the previous band, high the new low, and band the new high.
  low += f * band;
  high = in - low - damping * band;
  band += f * high;
}

double Bell(double t, double hz, double ratio, double index, double decay) {
  if (t < 0) return 0;
  const double envelope = AttackDecay(t, 0.002, decay);
  // The modulation fades with half the decay time, so a bright strike mellows into a nearly pure
  // sine.
  const double modulation = index * std::exp(-t / (decay * 0.5)) * std::sin(kTau * hz * ratio * t);
  return envelope * std::sin(kTau * hz * t + modulation);
}

Buffer Silence(double seconds, int rate) {
  return Buffer(static_cast<size_t>(std::lround(seconds * rate)), 0.0);
}

double TailFade(size_t index, size_t size, int rate) {
  // The fade covers 8 ms but at most a quarter of the part. Under four samples it is zero, and the
  // test below then returns 1 before any division. The index must be less than size.
  const size_t fade = std::min(size / 4, static_cast<size_t>(0.008 * rate));
  const size_t left = size - 1 - index;
  return left >= fade ? 1.0
                      : 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(left) / static_cast<double>(fade));
}

void Mix(Buffer& into, const Buffer& part, double atSeconds, int rate, double gain) {
  // The start becomes an unsigned index, so atSeconds must not be negative. The target grows as
  // needed and may begin empty.
  const size_t start = static_cast<size_t>(std::lround(atSeconds * rate));
  if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0);
  for (size_t i = 0; i < part.size(); ++i) into[start + i] += part[i] * gain * TailFade(i, part.size(), rate);
}

void FadeEdges(Buffer& buffer, int rate, double fadeInSeconds, double fadeOutSeconds) {
  const size_t in = std::min(buffer.size(), static_cast<size_t>(fadeInSeconds * rate));
  const size_t out = std::min(buffer.size(), static_cast<size_t>(fadeOutSeconds * rate));
  for (size_t i = 0; i < in; ++i) buffer[i] *= 0.5 - 0.5 * std::cos(M_PI * i / in);
  for (size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * i / out);
}

double PeakOf(const Buffer& buffer) {
  double peak = 0;
  for (double s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Normalise(Buffer& buffer, double peak) {
  const double current = PeakOf(buffer);
  // Silence is left as it is, which avoids dividing by zero.
  if (current <= 0) return;
  for (double& s : buffer) s *= peak / current;
}

void RemoveDc(Buffer& buffer) {
  if (buffer.empty()) return;
  double mean = 0;
  for (double s : buffer) mean += s;
  mean /= static_cast<double>(buffer.size());
  for (double& s : buffer) s -= mean;
}

}  // namespace sound
