// Decoding the game's sound files into samples: the desktop with libsndfile, the browser build with
// SDL's WAV reader and stb_vorbis (both builds run these tests). Every WAV in the resources gives back
// exactly the samples its data chunk holds; every Ogg Vorbis file the channels and rate its header
// names, its whole length and an audible signal; a file that is not sound is refused, naming it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/SoundFile.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Little(const std::vector<uint8_t>& b, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<size_t>(i)];
  return value;
}

std::vector<fs::path> SoundsWithExtension(const char* extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(RINGFALL_SOURCE_RESOURCES))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  return files;
}

TEST(SoundFileTest, EveryWavGivesBackTheSamplesOfItsDataChunk) {
  const std::vector<fs::path> files = SoundsWithExtension(".wav");
  ASSERT_GT(files.size(), 10u);
  for (const fs::path& file : files) {
    // The chunks of a RIFF file: "fmt " says the layout (16-bit PCM here), "data" holds the samples.
    const std::vector<uint8_t> b = Bytes(file);
    ASSERT_GE(b.size(), 12u) << file;
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    for (size_t at = 12; at + 8 <= b.size();) {
      const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
      const uint32_t size = Little(b, at + 4, 4);
      if (id == "fmt ") {
        channels = static_cast<int>(Little(b, at + 10, 2));
        rate = static_cast<int>(Little(b, at + 12, 4));
        bits = static_cast<int>(Little(b, at + 22, 2));
      } else if (id == "data") {
        samples.resize(size / 2);
        std::memcpy(samples.data(), &b[at + 8], samples.size() * 2);
      }
      at += 8 + size + (size & 1);
    }
    ASSERT_EQ(bits, 16) << file;
    std::string error;
    const auto decoded = engine::DecodeSoundFile(file.string(), error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->channels, channels) << file;
    EXPECT_EQ(decoded->frequency, rate) << file;
    EXPECT_EQ(decoded->samples, samples) << file;
  }
}

TEST(SoundFileTest, EveryOggVorbisFileDecodesWhole) {
  const std::vector<fs::path> files = SoundsWithExtension(".ogg");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    // The identification header follows "\x01vorbis": a version, the channels, the rate. The last
    // page's granule position is the sound's length in frames.
    const std::vector<uint8_t> b = Bytes(file);
    const uint8_t mark[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    const auto header = std::search(b.begin(), b.end(), std::begin(mark), std::end(mark));
    ASSERT_NE(header, b.end()) << file;
    const size_t at = static_cast<size_t>(header - b.begin()) + 7;
    const int channels = b[at + 4];
    const int rate = static_cast<int>(Little(b, at + 5, 4));
    const uint8_t page[] = {'O', 'g', 'g', 'S'};
    const auto last = std::find_end(b.begin(), b.end(), std::begin(page), std::end(page));
    const uint32_t frames = Little(b, static_cast<size_t>(last - b.begin()) + 6, 4);

    std::string error;
    const auto decoded = engine::DecodeSoundFile(file.string(), error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->channels, channels) << file;
    EXPECT_EQ(decoded->frequency, rate) << file;
    EXPECT_EQ(decoded->samples.size(), static_cast<size_t>(frames) * static_cast<size_t>(channels)) << file;
    double sum = 0;
    for (int16_t s : decoded->samples) sum += static_cast<double>(s) * s;
    const double rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(1, decoded->samples.size())));
    EXPECT_GT(rms, 0.01 * 32768) << file;
  }
}

TEST(SoundFileTest, AFileThatIsNotSoundIsRefusedByName) {
  std::string folder = (fs::temp_directory_path() / "ringfall-soundfile-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  for (const char* name : {"noise.wav", "noise.ogg", "empty.wav"}) {
    const fs::path file = fs::path(folder) / name;
    std::ofstream(file, std::ios::binary)
        << (std::string(name) == "empty.wav" ? "" : "RIFF? not a sound at all");
    std::string error;
    EXPECT_FALSE(engine::DecodeSoundFile(file.string(), error).has_value()) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  std::string missing;
  EXPECT_FALSE(engine::DecodeSoundFile(folder + "/missing.wav", missing).has_value());
  EXPECT_NE(missing.find("missing.wav"), std::string::npos) << missing;
  fs::remove_all(folder);
}

}  // namespace
