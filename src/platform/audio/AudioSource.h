// AudioSource: plays clips on its scene object: one clip at a time with Play (optionally looping),
// plus one-shots that overlap it and each other. Volume and pitch apply to everything it plays, at
// once; a source that ignores the listener volume plays at its own volume whatever the listener's.
// Sounds are not positioned: every source plays at full level in both ears.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
  ENGINE_OBJECT(AudioSource, Component)

 public:
  static constexpr int kOneShotVoices = 8;  // the oldest one-shot gives way to a ninth

  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  void SetClip(std::shared_ptr<AudioClip> value);
  float Volume() const { return volume; }
  void SetVolume(float value);  // clamped to 0..1
  float Pitch() const { return pitch; }
  void SetPitch(float value);  // clamped to 0.01..10
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  bool IgnoreListenerVolume() const { return ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool value);

  // Plays `clip` from its start (restarting it when it already plays).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `oneShot` once over whatever already plays, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  // True while the clip or any one-shot sounds.
  bool IsPlaying() const;

  // Plays the clip when the component is enabled.
  bool playOnAwake = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Sets its voices' gains again for the listener volume (the audio system calls it when that changes).
  void ApplyListenerVolume();
  // Frees the OpenAL sources (the audio system does this before it closes the device).
  void ReleaseVoices();

 private:
  struct Voice {
    uint32_t source = 0;
    float scale = 1;
    std::shared_ptr<AudioClip> clip;  // kept while it plays, so its buffer stays valid
  };
  bool EnsureVoice(Voice& voice);
  void StartVoice(Voice& voice, const std::shared_ptr<AudioClip>& what, float scale, bool looping);
  void ApplyGain(const Voice& voice) const;
  bool IsSounding(const Voice& voice) const;
  template <class F>
  void ForEachVoice(F&& fn) {
    fn(main);
    for (Voice& v : shots) fn(v);
  }

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool ignoreListenerVolume = false;

  Voice main;
  std::array<Voice, kOneShotVoices> shots;
  int nextShot = 0;
  class AudioSystem* system = nullptr;  // the system the voices were made on
};

}  // namespace engine
