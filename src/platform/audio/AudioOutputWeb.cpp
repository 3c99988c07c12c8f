// The browser's sound output on emscripten's OpenAL, which plays through the page's Web Audio. A page
// may only start sound after the player's first tap, click or key: until then its audio is suspended
// (emscripten resumes it on that first gesture), and sources play silently. There is no loopback device.
#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);

namespace engine {

bool AudioSystem::OpenDevice() {
  device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Warning("Audio: this browser gives no Web Audio; the game plays without sound");
    return false;
  }
  // Made at once: the page's Web Audio holds nothing much for it, and its rate is known once it is made.
  const int attributes[] = {0};
  KeepContextAttributes(attributes);
  if (!CreateContext()) {
    alcCloseDevice(device);
    device = nullptr;
    return false;
  }
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  sampleRate = rate;
  output = Output::Device;
  Log::Info("Audio: playing through Web Audio at {} Hz once the player first taps", sampleRate);
  return true;
}

bool AudioSystem::OpenLoopback() {
  return false;
}

void AudioSystem::Mix(int) {}

void AudioSystem::OnPause(bool value) {
  paused = value;
  if (output != Output::Device) return;
  if (value) {
    emscripten_alcDevicePauseSOFT(device);
  } else {
    emscripten_alcDeviceResumeSOFT(device);
  }
}

}  // namespace engine
