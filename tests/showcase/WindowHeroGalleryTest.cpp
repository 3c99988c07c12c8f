// The hero gallery in a real window (under Xvfb, as scripts/test runs it): the skins' textures and
// glows and the effects' particles reach the screen in their own colours, not only the sky's blues and
// pinks. Skips when there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

namespace {

// Hue in degrees and saturation of a pixel.
void HueOf(const uint8_t* p, float& hue, float& saturation, float& value) {
  const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
  const float high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
  value = high;
  saturation = high > 0 ? span / high : 0;
  if (span <= 0) {
    hue = 0;
  } else if (high == r) {
    hue = 60 * std::fmod((g - b) / span + 6, 6.0f);
  } else if (high == g) {
    hue = 60 * ((b - r) / span + 2);
  } else {
    hue = 60 * ((r - g) / span + 4);
  }
}

class WindowHeroGallery : public testing_support::WindowTest {};

TEST_F(WindowHeroGallery, TheSkinsAndEffectsShowInTheirOwnColours) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string file = dir + "/gallery.png";
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall", "--data-dir " + dir + " --scene HeroGallery --fixed-dt 0.016 --size 720x1280 --frames 40 " +
                      "--screenshot " + file);
  ASSERT_EQ(run.status, 0) << run.output;
  const testing_support::Picture image = testing_support::LoadPicture(file);
  ASSERT_GT(image.width, 0) << run.output;
  // Pixel counts of strong colours by hue: the sky alone has none of red-orange, yellow-green or cyan.
  int warm = 0, green = 0, cyan = 0, dark = 0;
  for (int i = 0; i < image.width * image.height; ++i) {
    float hue, saturation, value;
    HueOf(image.rgb.data() + static_cast<size_t>(i) * 3, hue, saturation, value);
    if (value < 0.15f) ++dark;  // the eight ball, the football's patches, the neon ball
    if (saturation < 0.45f || value < 0.3f) continue;
    if (hue < 40 || hue > 350) ++warm;   // fire, lava, peppermint, beach ball
    if (hue > 75 && hue < 160) ++green;  // the earth, the rainbow
    if (hue > 170 && hue < 200) ++cyan;  // the neon stripes, the pads
  }
  // The sky alone (an empty gallery) counts 0 in each.
  EXPECT_GT(warm, 2000);
  EXPECT_GT(green, 200);
  EXPECT_GT(cyan, 5000);
  EXPECT_GT(dark, 800);
  testing_support::RemoveDir(dir);
}

}  // namespace
