#include "platform/audio/AudioClip.h"

#include <AL/al.h>

#include "platform/assets/ResourceStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundFile.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioClip, "AudioClip") {}

AudioClip::~AudioClip() {
  ReleaseBuffer();
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
  std::string error;
  std::optional<DecodedSound> sound = DecodeSoundFile(file, error);
  if (!sound) {
    Log::Error("AudioClip: {}", error);
    return nullptr;
  }
  std::vector<int16_t>& interleaved = sound->samples;
  const size_t read = interleaved.size() / static_cast<size_t>(sound->channels);

  int channels = sound->channels;
  if (channels > 2) {  // OpenAL plays mono and stereo buffers: fold the rest down to mono
    std::vector<int16_t> mono(static_cast<size_t>(read));
    for (size_t f = 0; f < mono.size(); ++f) {
      int sum = 0;
      for (int c = 0; c < channels; ++c) sum += interleaved[f * channels + c];
      mono[f] = static_cast<int16_t>(sum / channels);
    }
    interleaved = std::move(mono);
    channels = 1;
  }
  return FromSamples(std::move(interleaved), channels, sound->frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples = std::move(samples);
  clip->channels = channels == 2 ? 2 : 1;
  clip->frequency = frequency;
  return clip;
}

uint32_t AudioClip::Buffer() {
  if (buffer) return buffer;
  AudioSystem* system = ServiceIfAny<AudioSystem>();
  if (!system || samples.empty()) return 0;
  system->Use(false);
  ALuint made = 0;
  alGenBuffers(1, &made);
  if (alGetError() != AL_NO_ERROR || !made) {
    Log::Error("AudioClip: no buffer for '{}'", Path());
    return 0;
  }
  alBufferData(made, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), frequency);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("AudioClip: '{}' could not be given to OpenAL", Path());
    alDeleteBuffers(1, &made);
    return 0;
  }
  buffer = made;
  bufferOwner = system;
  system->AddClip(this);
  return buffer;
}

void AudioClip::ReleaseBuffer() {
  if (!buffer) return;
  if (bufferOwner) {
    bufferOwner->Use(false);
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
    bufferOwner->RemoveClip(this);
  }
  buffer = 0;
  bufferOwner = nullptr;
}

namespace {

std::shared_ptr<Resource> LoadClip(ResourceStore&, const std::string&, const std::string& file) {
  return AudioClip::FromFile(file);
}

const ResourceLoaderRegistrar wavLoader(".wav", LoadClip);
const ResourceLoaderRegistrar oggLoader(".ogg", LoadClip);

}  // namespace

}  // namespace engine
