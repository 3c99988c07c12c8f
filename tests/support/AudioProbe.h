// AudioProbe: helpers for audio tests: test tones, recording what the headless (loopback) output mixed
// over some frames, and measuring a recorded signal's frequency and level.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "support/TestApp.h"

namespace testing_support {

// A mono sine tone as a clip.
std::shared_ptr<engine::AudioClip> Tone(float hz, float seconds, float amplitude = 0.5f, int rate = 44100);

// Steps `app` for `settle` seconds (changes of gain and pitch reach the mix over a few milliseconds),
// then for `seconds` more, and returns the left channel of what was mixed in those (60 frames a second).
std::vector<float> Record(TestApp& app, float seconds, float settle = 0.05f);

// Positive-going zero crossings per second.
float Frequency(const std::vector<float>& signal, int rate);
// Root mean square level.
float Rms(const std::vector<float>& signal);
float Peak(const std::vector<float>& signal);

}  // namespace testing_support
