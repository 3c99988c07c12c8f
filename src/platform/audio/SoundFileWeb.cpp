/*
 * Decodes sound files for the browser, choosing the decoder by file name: .ogg goes to stb_vorbis
 * and any other name to SDL's WAV reader. Both decoders copy the library's samples into a vector
 * of 16-bit values and free the library's memory before they return. ReadSoundInfo takes the same
 * choice, but opens an Ogg file without decoding it all.
 */
#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>

#include "platform/audio/SoundFile.h"

// stb_vorbis from Debian's libstb, compiled in here: the browser build has no libsndfile.
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

// Ignores case, so "A.OGG" matches ".ogg". The length test comes first because the subtraction
// would wrap around for a text shorter than the ending.
bool EndsWith(const std::string& text, const char* end) {
  const size_t n = std::strlen(end);
  return text.size() >= n && SDL_strcasecmp(text.c_str() + text.size() - n, end) == 0;
}

// SDL reads every WAV encoding it knows (PCM of any width, float, ADPCM) and converts it to 16 bits.
std::optional<DecodedSound> DecodeWav(const std::string& file, std::string& error) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) {
    error = fmt::format("cannot read '{}': {}", file, SDL_GetError());
    return std::nullopt;
  }
  if (wav.channels < 1 || wav.freq <= 0) {
    SDL_FreeWAV(data);
    error = fmt::format("'{}' has no usable audio", file);
    return std::nullopt;
  }
  SDL_AudioCVT convert{};
  // Channels and rate are the same on both sides, so only the sample format changes. The result is
  // negative on error; zero means the data is already in the wanted format.
  if (SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq) <
      0) {
    SDL_FreeWAV(data);
    error = fmt::format("'{}' has samples SDL cannot convert: {}", file, SDL_GetError());
    return std::nullopt;
  }
  // SDL converts in place, so the buffer must have room for the largest intermediate size, which
  // is the length times len_mult.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(convert.len_mult));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
    error = fmt::format("'{}' could not be converted: {}", file, SDL_GetError());
    return std::nullopt;
  }
  // The converted size differs from the file's: 1000 bytes of 8-bit samples become 2000 bytes,
  // thus 1000 samples. Without a conversion len_cvt is not filled in, and the original length
  // holds.
  const int bytes = convert.needed ? convert.len_cvt : static_cast<int>(length);
  DecodedSound decoded;
  decoded.channels = wav.channels;
  decoded.frequency = wav.freq;
  decoded.samples.resize(static_cast<size_t>(bytes) / sizeof(int16_t));
  std::memcpy(decoded.samples.data(), buffer.data(), decoded.samples.size() * sizeof(int16_t));
  return decoded;
}

std::optional<DecodedSound> DecodeVorbis(const std::string& file, std::string& error) {
  int channels = 0, rate = 0;
  short* samples = nullptr;
  const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &samples);
  if (frames < 0 || !samples) {
    error = fmt::format("cannot read '{}': not an Ogg Vorbis file stb_vorbis can decode", file);
    return std::nullopt;
  }
  DecodedSound decoded;
  decoded.channels = channels;
  decoded.frequency = rate;
  // The frame count is per channel, so 1000 stereo frames are 2000 values.
  decoded.samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  // stb_vorbis allocates the samples with malloc and leaves them to the caller; freeing them
  // before the format check covers both ways out.
  std::free(samples);
  if (channels < 1 || rate <= 0) {
    error = fmt::format("'{}' has no usable audio", file);
    return std::nullopt;
  }
  return decoded;
}

}  // namespace

std::optional<DecodedSound> DecodeSoundFile(const std::string& file, std::string& error) {
  return EndsWith(file, ".ogg") ? DecodeVorbis(file, error) : DecodeWav(file, error);
}

std::optional<SoundInfo> ReadSoundInfo(const std::string& file, std::string& error) {
  if (!EndsWith(file, ".ogg")) {  // a WAV is small: read whole
    std::optional<DecodedSound> sound = DecodeWav(file, error);
    if (!sound) return std::nullopt;
    // Samples count every channel, so 2000 stereo samples give 1000 frames. DecodeWav has refused
    // files with no channels, so the divisor is at least 1.
    return SoundInfo{sound->channels, sound->frequency, sound->samples.size() / sound->channels};
  }
  int failure = 0;
  stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &failure, nullptr);
  if (!vorbis) {
    error = fmt::format("cannot read '{}': not an Ogg Vorbis file stb_vorbis can decode", file);
    return std::nullopt;
  }
  // Returned by value, so it can still be read after the decoder is closed.
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const unsigned int frames = stb_vorbis_stream_length_in_samples(vorbis);
  stb_vorbis_close(vorbis);
  if (info.channels < 1 || info.sample_rate == 0) {
    error = fmt::format("'{}' has no usable audio", file);
    return std::nullopt;
  }
  return SoundInfo{info.channels, static_cast<int>(info.sample_rate), frames};
}

}  // namespace engine
