// Videos made at test time with the engine's encoder: each frame's top half is one colour of a list and
// its bottom half dark grey, so a test can tell which frame is showing and which way up it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

constexpr uint32_t kVideoBottomColour = 0x202020;
// Ten colours far apart from each other, for up to ten frames told apart by colour.
const std::vector<uint32_t>& VideoFrameColours();

// Writes a video of one frame per colour at `fps`; false (with a test failure) when it cannot.
bool MakeTestVideo(const std::string& path, const std::vector<uint32_t>& colours, int fps = 10,
                   int width = 64, int height = 48);

// The largest difference of the three channels between an RGBA pixel and 0xRRGGBB.
int ChannelDistance(const uint8_t* rgba, uint32_t rgb);

}  // namespace testing_support
