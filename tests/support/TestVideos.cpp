/*
 * Encodes small test videos one frame at a time and compares pixels with expected colours.
 * MakeTestVideo repaints a single RGBA buffer for each colour and passes it to the encoder, which
 * has to be opened first and finished last. If any of those encoder steps fails, the running test
 * gets a failure and the caller gets false, so a caller should stop there.
 */
#include "support/TestVideos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/video/VideoEncoder.h"

namespace testing_support {

const std::vector<uint32_t>& VideoFrameColours() {
  static const std::vector<uint32_t> colours = {0xE03030, 0x30C040, 0x3050E0, 0xE0D030, 0x30D0D0,
                                                0xD040D0, 0xF0F0F0, 0x808080, 0xF08020, 0x7030A0};
  return colours;
}

bool MakeTestVideo(const std::string& path, const std::vector<uint32_t>& colours, int fps, int width,
                   int height) {
  // Taking the error code keeps create_directories from throwing; a folder that could not be made
  // is left for Open to report.
  std::error_code folderError;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
  engine::VideoEncoder encoder;
  std::string error;
  if (!encoder.Open(path, width, height, fps, error, 2)) {
    ADD_FAILURE() << "cannot make the test video " << path << ": " << error;
    return false;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (uint32_t colour : colours) {
    for (int y = 0; y < height; ++y) {
      // Row 0 is the top: at height 48, rows 0 to 23 take the listed colour and 24 to 47 the grey.
      const uint32_t c = y < height / 2 ? colour : kVideoBottomColour;
      for (int x = 0; x < width; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = (c >> 16) & 0xff;
        p[1] = (c >> 8) & 0xff;
        p[2] = c & 0xff;
        p[3] = 255;
      }
    }
    if (!encoder.Write(rgba.data(), error)) {
      ADD_FAILURE() << "cannot write a frame of " << path << ": " << error;
      return false;
    }
  }
  if (!encoder.Finish(error)) {
    ADD_FAILURE() << "cannot finish " << path << ": " << error;
    return false;
  }
  return true;
}

int ChannelDistance(const uint8_t* rgba, uint32_t rgb) {
  // Signed ints let a difference go below zero before abs: 0xE03030 against a pixel (220, 50, 48)
  // gives 4, 2 and 0, so 4.
  const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  return std::max({std::abs(rgba[0] - r), std::abs(rgba[1] - g), std::abs(rgba[2] - b)});
}

}  // namespace testing_support
