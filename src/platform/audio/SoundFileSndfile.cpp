/*
 * Reads sound files through libsndfile. Both public functions open the file with OpenSound, which
 * fills the format and refuses unusable files, and each closes the handle itself once it has what
 * it needs.
 */
#include <fmt/format.h>
#include <sndfile.h>

#include "platform/audio/SoundFile.h"

namespace engine {

namespace {

// The file opened, or null with `error` set; a file without usable audio is refused here.
SNDFILE* OpenSound(const std::string& file, SF_INFO& info, std::string& error) {
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (!sound) {
    // No handle exists after a failed open, so the reason is asked for with null.
    error = fmt::format("cannot read '{}': {}", file, sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.frames < 0 || info.samplerate <= 0) {
    error = fmt::format("'{}' has no usable audio", file);
    sf_close(sound);
    return nullptr;
  }
  return sound;
}

}  // namespace

std::optional<SoundInfo> ReadSoundInfo(const std::string& file, std::string& error) {
  SF_INFO info{};
  SNDFILE* sound = OpenSound(file, info, error);
  if (!sound) return std::nullopt;
  sf_close(sound);
  return SoundInfo{info.channels, info.samplerate, static_cast<size_t>(info.frames)};
}

std::optional<DecodedSound> DecodeSoundFile(const std::string& file, std::string& error) {
  SF_INFO info{};
  SNDFILE* sound = OpenSound(file, info, error);
  if (!sound) return std::nullopt;
  DecodedSound decoded;
  // Sized for every channel: 1000 stereo frames need 2000 samples, while sf_readf_short counts in
  // frames.
  decoded.samples.resize(static_cast<size_t>(info.frames) * info.channels);
  const sf_count_t read = sf_readf_short(sound, decoded.samples.data(), info.frames);
  sf_close(sound);
  // Cut to what was really read, so a file shorter than its header says leaves no tail of zeros.
  decoded.samples.resize(static_cast<size_t>(read) * info.channels);
  decoded.channels = info.channels;
  decoded.frequency = info.samplerate;
  return decoded;
}

}  // namespace engine
