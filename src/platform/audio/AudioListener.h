// AudioListener: the global volume (0..1) applied to every audio source that does not ignore it.
// Sources play unpositioned, so the listener has no place in the scene, only this volume.
#pragma once

namespace engine {

class AudioListener {
 public:
  static float Volume();
  // Clamped to 0..1; applies at once to everything playing.
  static void SetVolume(float volume);
};

}  // namespace engine
