// AudioClip: a sound decoded from a WAV or OGG file (SoundFile) into 16-bit samples when it loads.
// The OpenAL buffer is made the first time the clip plays, so clips load fine before the device opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Resource.h"

namespace engine {

class AudioClip final : public Asset {
  ENGINE_ASSET(AudioClip, Asset)

 public:
  AudioClip() = default;
  ~AudioClip() override;

  // nullptr and an error logged when the file cannot be read.
  static std::shared_ptr<AudioClip> FromFile(const std::string& file);
  // From interleaved samples (1 or 2 channels), for sounds made in code.
  static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int channels, int frequency);

  int Channels() const { return channels; }
  int Frequency() const { return frequency; }
  // Sample frames (one sample per channel each).
  int Frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
  float Length() const { return frequency > 0 ? static_cast<float>(Frames()) / frequency : 0.0f; }
  const std::vector<int16_t>& Samples() const { return samples; }

  // The AL buffer on the running device, made on first use; 0 when there is no device.
  uint32_t Buffer();
  // Frees the AL buffer (the audio system does this before it closes the device).
  void ReleaseBuffer();

 private:
  std::vector<int16_t> samples;
  int channels = 0;
  int frequency = 0;
  uint32_t buffer = 0;
  class AudioSystem* bufferOwner = nullptr;
};

}  // namespace engine
