/*
 * Holds the one listener volume as file-level state, so it outlasts any audio system, and passes
 * each new value to the system when one exists.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Services.h"

namespace engine {

namespace {
float listenerVolume = 1.0f;
}

float AudioListener::Volume() {
  return listenerVolume;
}

void AudioListener::SetVolume(float volume) {
  listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* system = ServiceIfAny<AudioSystem>()) system->ApplyListenerVolume(listenerVolume);
}

}  // namespace engine
