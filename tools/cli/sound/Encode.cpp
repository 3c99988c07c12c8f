/*
 * Builds finished audio files as byte strings, without touching the disk. EncodeWav appends the
 * header and samples itself, while EncodeOgg hands float frames to libsndfile, which calls the
 * Memory functions to store its output in a local string. Once the library has closed the stream,
 * FixOggSerial walks the stored pages and patches them in place. On the Ogg path an empty string
 * stands for failure at any step.
 */
#include "Encode.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace sound {

namespace {

// Clamping comes first because a value beyond 16 bits would not survive the cast. Scaling by 32767
// keeps the range symmetric: -1.0 gives -32767 and 0.5 gives 16384.
int16_t ToPcm(double sample) {
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
}

// Shifting makes the low byte come first whatever the machine's own byte order: 44100 (0xAC44) in
// 4 bytes becomes 44 AC 00 00.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// libsndfile writes through these into a string.
struct Memory {
  std::string bytes;
  sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) {
  return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes.size());
}
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<Memory*>(user);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->position : MemoryLength(user);
  // The position cannot go below zero but may pass the end; a later write then fills the gap with
  // zeros.
  m->position = std::max<sf_count_t>(0, base + offset);
  return m->position;
}
sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  const sf_count_t available = std::max<sf_count_t>(0, MemoryLength(user) - m->position);
  const sf_count_t n = std::min(count, available);
  std::memcpy(out, m->bytes.data() + m->position, static_cast<size_t>(n));
  m->position += n;
  return n;
}
sf_count_t MemoryWrite(const void* in, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  const size_t end = static_cast<size_t>(m->position + count);
  // Only grows the string, so going back to overwrite earlier bytes keeps whatever follows them.
  if (m->bytes.size() < end) m->bytes.resize(end);
  std::memcpy(m->bytes.data() + m->position, in, static_cast<size_t>(count));
  m->position += count;
  return count;
}
sf_count_t MemoryTell(void* user) {
  return static_cast<Memory*>(user)->position;
}

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, no reflection, initial value 0.
uint32_t OggCrc(const unsigned char* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
  return crc;
}

// Gives every page of the (single) stream the serial number `serial` and a fresh checksum.
bool FixOggSerial(std::string& bytes, uint32_t serial) {
  size_t at = 0;
  while (at + 27 <= bytes.size()) {
    auto* page = reinterpret_cast<unsigned char*>(bytes.data() + at);
    if (std::memcmp(page, "OggS", 4) != 0) return false;
    // Byte 26 counts the segments, and one length byte for each follows the 27-byte header. Two
    // segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
    const size_t segments = page[26];
    if (at + 27 + segments > bytes.size()) return false;
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) body += page[27 + s];
    const size_t length = 27 + segments + body;
    if (at + length > bytes.size()) return false;
    for (int i = 0; i < 4; ++i) page[14 + i] = static_cast<unsigned char>((serial >> (8 * i)) & 0xff);
    // The checksum covers the whole page with its own field as zero, so the new serial must
    // already be in place and the old checksum cleared.
    std::memset(page + 22, 0, 4);
    const uint32_t crc = OggCrc(page, length);
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<unsigned char>((crc >> (8 * i)) & 0xff);
    at += length;
  }
  return at == bytes.size();
}

}  // namespace

std::string EncodeWav(const Buffer& mono, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36.
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);  // format chunk size
  PutLe(out, 1, 2);   // PCM
  PutLe(out, 1, 2);   // mono
  PutLe(out, static_cast<uint32_t>(rate), 4);
  PutLe(out, static_cast<uint32_t>(rate * 2), 4);  // bytes per second
  PutLe(out, 2, 2);                                // block align
  PutLe(out, 16, 2);                               // bits per sample
  out += "data";
  PutLe(out, dataBytes, 4);
  for (double s : mono) PutLe(out, static_cast<uint16_t>(ToPcm(s)), 2);
  return out;
}

std::string EncodeOgg(const Stereo& stereo, int rate, double quality) {
  Memory memory;
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 2;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (!file) return {};
  // The quality has to be set before the first frames are written.
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  const size_t frames = std::min(stereo.left.size(), stereo.right.size());
  std::vector<float> interleaved(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    interleaved[2 * i] = static_cast<float>(std::clamp(stereo.left[i], -1.0, 1.0));
    interleaved[2 * i + 1] = static_cast<float>(std::clamp(stereo.right[i], -1.0, 1.0));
  }
  const sf_count_t written = sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames));
  // Closing flushes the last pages into memory, so it must precede the patching; doing it before
  // the check also frees the handle when the write fell short.
  sf_close(file);
  if (written != static_cast<sf_count_t>(frames)) return {};
  if (!FixOggSerial(memory.bytes, 0x52494e47u)) return {};  // "RING"
  return memory.bytes;
}

}  // namespace sound
