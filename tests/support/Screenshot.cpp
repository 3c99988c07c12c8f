/*
 * Loads pictures and measures how near their pixels are to a colour, for tests that judge what a
 * window drew.
 */
#include "support/Screenshot.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/GlWindow.h"

namespace testing_support {

int Screenshot::Near(int x0, int y0, int x1, int y1, unsigned colour, int tolerance) const {
  return Count(x0, y0, x1, y1, [&](const uint8_t* p) { return ColourDistance(p, colour) <= tolerance; });
}

Screenshot LoadScreenshot(const std::string& file) {
  Screenshot image;
  int channels = 0;
  // Asking for 3 channels drops any alpha, which keeps the three-byte stride that At relies on.
  if (uint8_t* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3)) {
    image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
  } else {
    image.width = image.height = 0;
  }
  return image;
}

int ColourDistance(const uint8_t* p, unsigned colour) {
  const int r = (colour >> 16) & 0xff, g = (colour >> 8) & 0xff, b = colour & 0xff;
  // The largest difference counts, not the sum: pixel (250, 10, 0) against 0xFF0000 gives max(5,
  // 10, 0) = 10.
  return std::max({std::abs(p[0] - r), std::abs(p[1] - g), std::abs(p[2] - b)});
}

std::string KeptScreenshotPath(const std::string& name) {
  const std::filesystem::path folder = RINGFALL_BINARY_DIR "/screenshots";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / (name + ".png");
  // A run that writes nothing then cannot pass on an earlier run's picture.
  std::filesystem::remove(file);
  return file.string();
}

bool HaveDisplay() {
  return GlWindow::HaveDisplay();
}

}  // namespace testing_support
