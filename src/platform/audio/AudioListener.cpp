/*
 * Keeps one process-wide volume: a running AudioSystem receives changes at once, and one created
 * later reads the value in its constructor.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {
float listenerVolume = 1.0f;
}

float AudioListener::Volume() {
  return listenerVolume;
}

void AudioListener::SetVolume(float volume) {
  listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* system = AudioSystem::Current()) system->ApplyListenerVolume(listenerVolume);
}

}  // namespace engine
