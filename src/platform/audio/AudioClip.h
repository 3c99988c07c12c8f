// AudioClip: a sound decoded from a WAV or OGG file (SoundFile) into 16-bit samples. A WAV (a short
// effect) is decoded when it loads; an Ogg Vorbis file (music, megabytes once decoded) has only its
// header read then, and is decoded when first played or asked for its samples, and its samples are let
// go once OpenAL holds them (a later need decodes it again): a track that never plays costs neither
// the time nor the memory. The OpenAL buffer is made the first time the clip plays, so clips load fine
// before the device opens.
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
  int Frames() const { return static_cast<int>(frames); }
  float Length() const { return frequency > 0 ? static_cast<float>(Frames()) / frequency : 0.0f; }
  // Interleaved, decoded first if they are not at hand; empty when the file no longer decodes.
  const std::vector<int16_t>& Samples() const;
  // Whether the samples are decoded and held.
  bool HoldsSamples() const { return decoded; }

  // The AL buffer on the running device, made on first use; 0 when there is no device.
  uint32_t Buffer();
  // Frees the AL buffer (the audio system does this before it closes the device).
  void ReleaseBuffer();

 private:
  // Decodes the file now if the samples are not at hand (an error is logged once and sound stays off).
  void Decode() const;

  // Decoded on demand from `file` (empty for a clip made in code, whose samples are always held).
  mutable std::vector<int16_t> samples;
  mutable bool decoded = true;
  mutable bool undecodable = false;
  std::string file;
  mutable size_t frames = 0;
  int channels = 0;
  int frequency = 0;
  uint32_t buffer = 0;
  class AudioSystem* bufferOwner = nullptr;
};

}  // namespace engine
