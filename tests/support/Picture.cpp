/*
 * Loads, saves and compares pictures held as packed RGB bytes, top row first. PNG files and GL
 * read-backs both end up in that layout, so the same pixel tests work on either.
 */
#include "support/Picture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testing_support {

int Picture::Near(int x0, int y0, int x1, int y1, unsigned colour, int tolerance) const {
  return Count(x0, y0, x1, y1, [&](const uint8_t* p) { return ColourDistance(p, colour) <= tolerance; });
}

void Picture::Keep(const std::string& name) const {
  stbi_write_png(KeptPicturePath(name).c_str(), width, height, 3, rgb.data(), width * 3);
}

Picture LoadPicture(const std::string& file) {
  Picture image;
  int channels = 0;
  // The final 3 makes stb convert any file to RGB; `channels` only receives the file's own count.
  if (uint8_t* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3)) {
    image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
  } else {
    image.width = image.height = 0;
  }
  return image;
}

Picture FromGlRows(int width, int height, const std::vector<uint8_t>& bottomFirst) {
  Picture image{width, height, std::vector<uint8_t>(bottomFirst.size())};
  const size_t row = static_cast<size_t>(width) * 3;
  // GL's rows run upwards, so with a height of 3 the top row is copied from input row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgb[static_cast<size_t>(y) * row],
                &bottomFirst[static_cast<size_t>(height - 1 - y) * row], row);
  return image;
}

int ColourDistance(const uint8_t* p, unsigned colour) {
  // For example, 0xF5A623 splits into 245, 166 and 35.
  const uint8_t other[3] = {static_cast<uint8_t>((colour >> 16) & 0xff),
                            static_cast<uint8_t>((colour >> 8) & 0xff), static_cast<uint8_t>(colour & 0xff)};
  return ColourDistance(p, other);
}

int ColourDistance(const uint8_t* p, const uint8_t* q) {
  // Channel differences of 3, 10 and 5 give 10, not their sum, so a tolerance bounds each channel
  // separately.
  return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

std::string KeptPicturePath(const std::string& name) {
  const std::filesystem::path folder = RINGFALL_BINARY_DIR "/screenshots";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / (name + ".png");
  // An earlier run's picture must not pass for a new one if nothing gets written this time.
  std::filesystem::remove(file);
  return file.string();
}

}  // namespace testing_support
