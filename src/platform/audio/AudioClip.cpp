/*
 * Makes clips from sound files or ready samples and hands the samples to OpenAL when a buffer is
 * first wanted. FromFile either decodes at once or, for Ogg, notes only the header and the file
 * name; Decode fills in the samples later for Samples and Buffer. A non-empty `file` therefore
 * marks a clip whose samples may be dropped after upload and decoded again. A buffer belongs to
 * the AudioSystem it was made under, which is told of it through AddClip and RemoveClip.
 */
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

namespace {

bool IsVorbis(const std::string& file) {
  return file.size() >= 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
}

// The decoded samples as OpenAL plays them: mono or stereo (more channels are folded down to mono);
// none, with the error logged, when the file does not decode.
std::optional<DecodedSound> DecodeForPlay(const std::string& file) {
  std::string error;
  std::optional<DecodedSound> sound = DecodeSoundFile(file, error);
  if (!sound) {
    Log::Error("AudioClip: {}", error);
    return std::nullopt;
  }
  if (sound->channels > 2) {
    const int channels = sound->channels;
    std::vector<int16_t>& interleaved = sound->samples;
    // One mono sample per frame: 1200 samples in 6 channels give 200, the first being the mean of
    // samples 0 to 5. Summing in int avoids 16-bit overflow, and the mean fits 16 bits again.
    std::vector<int16_t> mono(interleaved.size() / static_cast<size_t>(channels));
    for (size_t f = 0; f < mono.size(); ++f) {
      int sum = 0;
      for (int c = 0; c < channels; ++c) sum += interleaved[f * channels + c];
      mono[f] = static_cast<int16_t>(sum / channels);
    }
    interleaved = std::move(mono);
    sound->channels = 1;
  }
  return sound;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
  if (IsVorbis(file)) {
    std::string error;
    const std::optional<SoundInfo> info = ReadSoundInfo(file, error);
    if (!info) {
      Log::Error("AudioClip: {}", error);
      return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->file = file;
    clip->decoded = false;
    // Must agree with DecodeForPlay, which keeps stereo and folds more channels to one, since
    // Decode refuses sound whose channel count differs from this.
    clip->channels = info->channels == 2 ? 2 : 1;
    clip->frequency = info->frequency;
    clip->frames = info->frames;
    return clip;
  }
  std::optional<DecodedSound> sound = DecodeForPlay(file);
  if (!sound) return nullptr;
  return FromSamples(std::move(sound->samples), sound->channels, sound->frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->channels = channels == 2 ? 2 : 1;
  // Counted before the move below empties `samples`; 88200 stereo samples are 44100 frames.
  clip->frames = samples.size() / static_cast<size_t>(clip->channels);
  clip->samples = std::move(samples);
  clip->frequency = frequency;
  return clip;
}

void AudioClip::Decode() const {
  if (decoded || undecodable) return;
  std::optional<DecodedSound> sound = DecodeForPlay(file);
  if (!sound || sound->channels != channels) {
    if (sound) Log::Error("AudioClip: '{}' has changed since it was loaded", file);
    // Remembered so that later calls return at once instead of reading the file and logging again.
    undecodable = true;
    return;
  }
  samples = std::move(sound->samples);
  frames = samples.size() / static_cast<size_t>(channels);
  decoded = true;
}

// The reference is to the clip's own vector, which Buffer empties after uploading a clip that has
// a file, so do not keep it across that call.
const std::vector<int16_t>& AudioClip::Samples() const {
  Decode();
  return samples;
}

uint32_t AudioClip::Buffer() {
  if (buffer) return buffer;
  AudioSystem* system = ServiceIfAny<AudioSystem>();
  // Tested before Decode, so nothing is decoded without an audio system, and a later call can
  // still succeed.
  if (!system) return 0;
  Decode();
  if (samples.empty()) return 0;
  system->Use();
  ALuint made = 0;
  alGenBuffers(1, &made);
  // alGetError also clears the error, so the check after alBufferData does not see this one again.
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
  if (!file.empty()) {  // OpenAL holds its own copy; the file gives them again if ever needed
    samples.clear();
    samples.shrink_to_fit();
    decoded = false;
  }
  return buffer;
}

// Does nothing without a buffer, so the destructor may follow an earlier release. Buffer can make
// a new one afterwards.
void AudioClip::ReleaseBuffer() {
  if (!buffer) return;
  if (bufferOwner) {
    bufferOwner->Use();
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
