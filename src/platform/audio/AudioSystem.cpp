#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

// A frame longer than this (a stall, a test stepping seconds at once) is mixed in part only: sounds
// then end a little late, which beats mixing minutes of silence after a pause.
constexpr double kMaxMixSeconds = 10.0;

}  // namespace

AudioSystem::AudioSystem(bool headless) {
  // The first play of a sound in a level registers its source and clip: no list grows then.
  sources.reserve(64);
  clips.reserve(64);
  const bool opened = headless ? OpenLoopback() : (OpenDevice() || OpenLoopback());
  if (!opened) {
    Log::Error("Audio: no output could be opened; the game runs without sound");
    return;
  }
  Services::Get().audio = this;
  ApplyListenerVolume(AudioListener::Volume());
}

AudioSystem::~AudioSystem() {
  if (Services::Get().audio == this) Services::Get().audio = nullptr;
  if (output == Output::None) return;
  // Sources first (they hold buffers), then buffers, then the context and the device.
  while (!sources.empty()) sources.back()->ReleaseVoices();
  while (!clips.empty()) clips.back()->ReleaseBuffer();
  alcMakeContextCurrent(nullptr);
  if (context) alcDestroyContext(context);
  context = nullptr;
  alcCloseDevice(device);
  device = nullptr;
}

void AudioSystem::KeepContextAttributes(const int* attributes) {
  contextAttributes.fill(0);
  for (size_t i = 0; i + 1 < contextAttributes.size() && attributes[i] != 0; ++i)
    contextAttributes[i] = attributes[i];
}

bool AudioSystem::CreateContext() {
  if (context) return true;
  if (contextFailed || !device) return false;
  context = alcCreateContext(device, contextAttributes.data());
  if (!context) {
    contextFailed = true;
    Log::Error("Audio: a context could not be created (error {}); the game runs without sound",
               alcGetError(device));
    return false;
  }
  alcMakeContextCurrent(context);
  alListenerf(AL_GAIN, 1.0f);
  alDistanceModel(AL_NONE);
  return true;
}

void AudioSystem::Use() {
  if (!context && !CreateContext()) return;
  if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

void AudioSystem::ApplyListenerVolume(float volume) {
  listenerVolume = volume;
  for (AudioSource* source : sources) source->ApplyListenerVolume();
}

void AudioSystem::AddSource(AudioSource* source) {
  sources.push_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) {
  sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void AudioSystem::AddClip(AudioClip* clip) {
  clips.push_back(clip);
}

void AudioSystem::RemoveClip(AudioClip* clip) {
  clips.erase(std::remove(clips.begin(), clips.end(), clip), clips.end());
}

void AudioSystem::StartRecording() {
  recording = true;
  recorded.clear();
}

std::vector<float> AudioSystem::TakeRecording() {
  recording = false;
  return std::move(recorded);
}

void AudioSystem::EndFrame() {
  if (output != Output::Loopback || paused) return;
  pendingFrames += std::min<double>(Time::UnscaledDeltaTime(), kMaxMixSeconds) * sampleRate;
  const double whole = std::floor(pendingFrames);
  pendingFrames -= whole;
  Mix(static_cast<int>(whole));
}

namespace {
std::unique_ptr<EngineSystem> MakeAudioSystem(Engine& engine) {
  return std::make_unique<AudioSystem>(engine.IsHeadless());
}
}  // namespace
ENGINE_SYSTEM(20, MakeAudioSystem);

}  // namespace engine
