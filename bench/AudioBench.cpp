// Sound costs: a frame with music fading and effects playing on the headless (loopback) output, which
// mixes the frame's audio inside the frame; and starting a one-shot.
#include <benchmark/benchmark.h>

#include <cmath>

#include "FrameLoop.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "services/AudioManager.h"
#include "support/TestApp.h"

using namespace engine;
using Brimel::AudioManager;

namespace {

std::shared_ptr<AudioClip> BenchTone(float hz, float seconds, int channels) {
  const int rate = 44100;
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate) * channels);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i / channels) / rate));
  return AudioClip::FromSamples(std::move(samples), channels, rate);
}

// Music fading in and out on two tracks, eight effects overlapping, 16 looping sources: a busy scene.
void BM_FrameWithMusicAndEffects(benchmark::State& state) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  auto* manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  manager->musics = {BenchTone(220, 20, 2), BenchTone(330, 20, 2)};
  auto effect = BenchTone(880, 0.3f, 1);
  for (int i = 0; i < 16; ++i) {
    auto* source = GameObject::Create("Loop")->AddComponent<AudioSource>();
    source->SetClip(BenchTone(110.0f * (i + 1), 1, 1));
    source->SetLoop(true);
    source->SetVolume(0.05f);
    source->Play();
  }
  AudioManager::PlayMusic(0, 1, 0, 0);
  AudioManager::PlayMusic(1, 1, 1000, 1000);  // both fades run through the whole benchmark
  for (int i = 0; i < AudioSource::kOneShotVoices; ++i) AudioManager::PlaySound(effect, 1);
  app.Step(3);
  bench::MeasureFrames(state, app);
}
BENCHMARK(BM_FrameWithMusicAndEffects)->Unit(benchmark::kMicrosecond);

void BM_PlaySound(benchmark::State& state) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  auto effect = BenchTone(880, 0.3f, 1);
  AudioManager::PlaySound(effect, 1);  // the clip's buffer is made on its first play
  size_t allocations = 0, plays = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    AudioManager::PlaySound(effect, 1.2f);
    allocations += bench::AllocationCount() - before;
    ++plays;
  }
  state.counters["allocs/play"] = static_cast<double>(allocations) / static_cast<double>(plays);
}
BENCHMARK(BM_PlaySound)->Unit(benchmark::kMicrosecond);

}  // namespace
