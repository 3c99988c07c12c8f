/*
 * Turns play requests into OpenAL sources, one voice for the main clip and a fixed set for
 * one-shots. Voices are made lazily: the first one needed registers this object with the running
 * audio system, and until then setters only store values for StartVoice to read. Code that touches
 * AL calls the system's Use first, so that the right context is current. ReleaseVoices undoes the
 * registration, after which a later play can register again.
 */
#include "platform/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Services.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioSource, "AudioSource") {
  type.Field("clip", &AudioSource::clip);
  type.Field("volume", &AudioSource::volume);
  type.Field("pitch", &AudioSource::pitch);
  type.Field("loop", &AudioSource::loop);
  type.Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
}

AudioSource::~AudioSource() {
  ReleaseVoices();
}

// Leaves the voice alone: what is sounding goes on with the clip it holds, and the new one is
// heard from the next Play.
void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
  clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  if (!system) return;
  ForEachVoice([this](Voice& v) { ApplyGain(v); });
}

void AudioSource::SetPitch(float value) {
  pitch = std::clamp(value, 0.01f, 10.0f);
  if (!system) return;
  system->Use();
  ForEachVoice([this](Voice& v) {
    if (v.source) alSourcef(v.source, AL_PITCH, pitch);
  });
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  // Only the main voice loops; one-shots are always started with looping off.
  if (!system || !main.source) return;
  system->Use();
  alSourcei(main.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetIgnoreListenerVolume(bool value) {
  if (ignoreListenerVolume == value) return;
  ignoreListenerVolume = value;
  ApplyListenerVolume();
}

void AudioSource::ApplyListenerVolume() {
  if (!system) return;
  ForEachVoice([this](Voice& v) { ApplyGain(v); });
}

bool AudioSource::EnsureVoice(Voice& voice) {
  if (voice.source) return true;
  AudioSystem* running = ServiceIfAny<AudioSystem>();
  if (!running) return false;
  // Registered once, with the first voice, so that the system can reach this source for volume
  // changes and shutdown.
  if (!system) {
    system = running;
    system->AddSource(this);
  }
  system->Use();
  ALuint id = 0;
  alGenSources(1, &id);
  // The voice keeps source 0 on failure, so the next play tries again.
  if (alGetError() != AL_NO_ERROR || !id) return false;
  // Unpositioned: relative to the listener, at its place, with no distance attenuation.
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0, 0, 0);
  alSourcef(id, AL_ROLLOFF_FACTOR, 0);
  voice.source = id;
  return true;
}

void AudioSource::ApplyGain(const Voice& voice) const {
  if (!voice.source) return;
  system->Use();
  // AL clamps a source's gain to 1 before its listener's applies: so does this.
  const float own = std::min(volume * voice.scale, 1.0f);
  // With volume 0.8 and scale 1.5 the product 1.2 is cut to 1, so a listener at 0.5 gives 0.5 and
  // not 0.6.
  alSourcef(voice.source, AL_GAIN, ignoreListenerVolume ? own : own * system->ListenerVolume());
}

void AudioSource::StartVoice(Voice& voice, const std::shared_ptr<AudioClip>& what, float scale,
                             bool looping) {
  if (!what || !EnsureVoice(voice)) return;
  const uint32_t buffer = what->Buffer();
  if (!buffer) return;
  system->Use();
  // AL refuses a new buffer on a source that is playing or paused, so it is stopped first; this
  // also makes a repeated Play restart.
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice.source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  alSourcef(voice.source, AL_PITCH, pitch);
  voice.scale = std::max(0.0f, scale);
  // Replaced only after the new buffer is attached: dropping the old clip may free it, and AL
  // cannot delete a buffer still attached to a source.
  voice.clip = what;
  ApplyGain(voice);
  alSourcePlay(voice.source);
}

void AudioSource::Play() {
  StartVoice(main, clip, 1.0f, loop);
}

void AudioSource::Stop() {
  if (!system) return;
  system->Use();
  ForEachVoice([](Voice& v) {
    if (!v.source) return;
    alSourceStop(v.source);
    // Detaches the buffer before the clip is let go, for the same reason as in StartVoice. The AL
    // source itself is kept for the next play.
    alSourcei(v.source, AL_BUFFER, 0);
    v.clip.reset();
  });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  // A free voice if there is one, else the one started longest ago.
  Voice* voice = nullptr;
  for (Voice& v : shots) {
    if (!IsSounding(v)) {
      voice = &v;
      break;
    }
  }
  if (!voice) {
    voice = &shots[nextShot];
    nextShot = (nextShot + 1) % kOneShotVoices;
  }
  StartVoice(*voice, oneShot, volumeScale, false);
}

bool AudioSource::IsSounding(const Voice& voice) const {
  if (!voice.source || !system) return false;
  system->Use();
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool AudioSource::IsPlaying() const {
  if (IsSounding(main)) return true;
  for (const Voice& v : shots)
    if (IsSounding(v)) return true;
  return false;
}

void AudioSource::OnEnable() {
  // The first source to appear has the system make its context, while its scene loads rather than in
  // the frame of its first sound.
  if (AudioSystem* running = ServiceIfAny<AudioSystem>()) running->Use();
  // Happens at every enable, not just the first; since OnDisable stops the voices, the clip begins
  // again from its start.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  ReleaseVoices();
}

// Runs from OnDestroy, the destructor and the system's shutdown, in whichever order they come: the
// first call clears `system`, and later ones return at once.
void AudioSource::ReleaseVoices() {
  if (!system) return;
  system->Use();
  ForEachVoice([](Voice& v) {
    if (!v.source) return;
    ALuint id = v.source;
    alSourceStop(id);
    alDeleteSources(1, &id);
    v.source = 0;
    v.clip.reset();
  });
  // The system's destructor loops until its list is empty, so it relies on this removal to end.
  system->RemoveSource(this);
  system = nullptr;
}

}  // namespace engine
