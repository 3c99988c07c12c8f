// SoundFile: decodes a sound file (WAV or OGG Vorbis) into interleaved 16-bit samples. The desktop
// reads it with libsndfile; the browser with SDL's WAV reader and stb_vorbis.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
  std::vector<int16_t> samples;  // interleaved, `channels` a frame
  int channels = 0;
  int frequency = 0;
};

struct SoundInfo {
  int channels = 0;
  int frequency = 0;
  size_t frames = 0;  // sample frames (one sample per channel each)
};

// The decoded sound, or none with what went wrong in `error` (naming the file).
std::optional<DecodedSound> DecodeSoundFile(const std::string& file, std::string& error);
// The sound's format and length from its header, without decoding it; none as above.
std::optional<SoundInfo> ReadSoundInfo(const std::string& file, std::string& error);

}  // namespace engine
