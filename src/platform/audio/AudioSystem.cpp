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
  // Sources first (they hold buffers), then buffers, then the contexts and the device.
  while (!sources.empty()) sources.back()->ReleaseVoices();
  while (!clips.empty()) clips.back()->ReleaseBuffer();
  alcMakeContextCurrent(nullptr);
  for (ALCcontext*& context : contexts) {
    if (context) alcDestroyContext(context);
    context = nullptr;
  }
  alcCloseDevice(device);
  device = nullptr;
}

bool AudioSystem::StartDevice() {
  const ALCint attributes[] = {0};
  if (!CreateContexts(attributes)) {
    alcCloseDevice(device);
    device = nullptr;
    return false;
  }
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  sampleRate = rate;
  output = Output::Device;
  return true;
}

bool AudioSystem::CreateContexts(const int* attributes) {
  for (ALCcontext*& context : contexts) {
    context = alcCreateContext(device, attributes);
    if (!context) {
      Log::Error("Audio: a context could not be created (error {})", alcGetError(device));
      for (ALCcontext*& made : contexts) {
        if (made) alcDestroyContext(made);
        made = nullptr;
      }
      return false;
    }
  }
  // The second context's listener stays at full gain: the sources that ignore the listener volume.
  for (int i = 0; i < 2; ++i) {
    alcMakeContextCurrent(contexts[i]);
    alListenerf(AL_GAIN, 1.0f);
    alDistanceModel(AL_NONE);
  }
  currentContext = 1;
  return true;
}

void AudioSystem::Use(bool ignoreListener) {
  const int wanted = ignoreListener ? 1 : 0;
  if (currentContext == wanted) return;
  alcMakeContextCurrent(contexts[wanted]);
  currentContext = wanted;
}

void AudioSystem::ApplyListenerVolume(float volume) {
  if (output == Output::None) return;
  Use(false);
  alListenerf(AL_GAIN, volume);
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
