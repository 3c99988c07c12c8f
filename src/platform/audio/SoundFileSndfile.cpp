#include <fmt/format.h>
#include <sndfile.h>

#include "platform/audio/SoundFile.h"

namespace engine {

std::optional<DecodedSound> DecodeSoundFile(const std::string& file, std::string& error) {
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (!sound) {
    error = fmt::format("cannot read '{}': {}", file, sf_strerror(nullptr));
    return std::nullopt;
  }
  if (info.channels < 1 || info.frames < 0 || info.samplerate <= 0) {
    error = fmt::format("'{}' has no usable audio", file);
    sf_close(sound);
    return std::nullopt;
  }
  DecodedSound decoded;
  decoded.samples.resize(static_cast<size_t>(info.frames) * info.channels);
  const sf_count_t read = sf_readf_short(sound, decoded.samples.data(), info.frames);
  sf_close(sound);
  decoded.samples.resize(static_cast<size_t>(read) * info.channels);
  decoded.channels = info.channels;
  decoded.frequency = info.samplerate;
  return decoded;
}

}  // namespace engine
