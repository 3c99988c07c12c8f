/*
 * Builds sine clips and measures recorded sound for audio tests. Record steps the app while the
 * audio system captures its mix and returns one channel, which Frequency, Rms and Peak then reduce
 * to single numbers. Those three keep no state and give 0 for an empty signal.
 */
#include "support/AudioProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Services.h"

namespace testing_support {

std::shared_ptr<engine::AudioClip> Tone(float hz, float seconds, float amplitude, int rate) {
  // The cast drops a partial last frame.
  const int frames = static_cast<int>(seconds * rate);
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    samples[i] = static_cast<int16_t>(std::lround(32767.0 * amplitude * std::sin(2 * M_PI * hz * i / rate)));
  return engine::AudioClip::FromSamples(std::move(samples), 1, rate);
}

std::vector<float> Record(TestApp& app, float seconds, float settle) {
  engine::AudioSystem* system = engine::ServiceIfAny<engine::AudioSystem>();
  if (!system) return {};
  // Settling comes before StartRecording, so those frames stay out of the result.
  if (settle > 0) app.StepSeconds(settle);
  system->StartRecording();
  app.StepSeconds(seconds);
  const std::vector<float> stereo = system->TakeRecording();
  std::vector<float> left(stereo.size() / 2);
  // Samples are interleaved, left first, so even indexes hold the left channel.
  for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
  return left;
}

float Frequency(const std::vector<float>& signal, int rate) {
  if (signal.size() < 2) return 0;
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = 1; i < signal.size(); ++i) {
    if (signal[i - 1] < 0 && signal[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  // N crossings enclose N - 1 whole periods: crossings at 100, 200 and 300 at rate 44100 give 2 *
  // 44100 / 200 = 441.
  return static_cast<float>(crossings - 1) * rate / static_cast<float>(last - first);
}

float Rms(const std::vector<float>& signal) {
  if (signal.empty()) return 0;
  double sum = 0;
  for (float s : signal) sum += double(s) * s;
  return static_cast<float>(std::sqrt(sum / signal.size()));
}

float Peak(const std::vector<float>& signal) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace testing_support
