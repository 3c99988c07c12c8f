// The desktop's sound output on OpenAL Soft: the default device, or the loopback device that the
// frame loop mixes itself; pausing the device where it can.
#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <AL/efx.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

// While alive, stderr goes nowhere: opening the sound device makes the sound library and the system's
// audio layers below it (ALSA, PulseAudio) print their own errors when there is no device, where one
// warning line of ours says all a player needs. ALSOFT_LOGLEVEL set in the environment asks for the
// library's own output, and then it is left alone. Opening the device is the only thing the program
// does at that moment, so nothing of ours is lost.
class QuietStderr {
 public:
  QuietStderr() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    std::fflush(stderr);
    saved = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || nowhere < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) Restore();
    if (nowhere >= 0) ::close(nowhere);
  }
  ~QuietStderr() { Restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  void Restore() {
    if (saved < 0) return;
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    saved = -1;
  }
  int saved = -1;
};

}  // namespace

bool AudioSystem::OpenDevice() {
  {
    const QuietStderr quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    Log::Info("Audio: no sound device; sounds are mixed and dropped");  // the game plays on silently
    return false;
  }
  // No effect sends (the game uses no reverb or other effects): each of the context's 256 voices is
  // smaller without them.
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  KeepContextAttributes(attributes);
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  sampleRate = rate;
  output = Output::Device;
  Log::Info("Audio: playing on '{}' at {} Hz", alcGetString(device, ALC_DEVICE_SPECIFIER), sampleRate);
  return true;
}

bool AudioSystem::OpenLoopback() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::Error("Audio: OpenAL has no loopback device");
    return false;
  }
  device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    Log::Error("Audio: the loopback device could not open");
    return false;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kLoopbackRate,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               ALC_MAX_AUXILIARY_SENDS,
                               0,
                               0};
  KeepContextAttributes(attributes);
  sampleRate = kLoopbackRate;
  output = Output::Loopback;
  return true;
}

void AudioSystem::Mix(int frames) {
  if (output != Output::Loopback) return;
  if (!context) {  // nothing has sounded yet: the mix is silence
    if (recording) recorded.insert(recorded.end(), 2 * static_cast<size_t>(frames), 0.0f);
    return;
  }
  const int chunk = static_cast<int>(scratch.size() / 2);
  while (frames > 0) {
    const int n = std::min(frames, chunk);
    alcRenderSamplesSOFT(device, scratch.data(), n);
    if (recording) recorded.insert(recorded.end(), scratch.begin(), scratch.begin() + 2 * n);
    frames -= n;
  }
}

void AudioSystem::OnPause(bool value) {
  paused = value;
  if (output == Output::Device && alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
    if (value) {
      alcDevicePauseSOFT(device);
    } else {
      alcDeviceResumeSOFT(device);
    }
  }
}

}  // namespace engine
