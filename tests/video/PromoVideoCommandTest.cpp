// `ringfall-cli promo-video`: the promotion clip is the game's own art rendered offscreen and encoded;
// the clip decodes at the size and length asked for, shows the tower's teal and red pieces and moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/VideoDecoder.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

TEST(PromoVideoCommand, RendersTheGamesArtIntoAVideo) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string clip = dir + "/promo.mp4";
  const testing_support::ProgramRun run =
      testing_support::RunProgram("ringfall-cli", "promo-video " + clip + " --seconds 1 --fps 20");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("20 frames, 360x640 at 20 fps"), std::string::npos) << run.output;

  engine::VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(clip, error)) << error;
  ASSERT_EQ(decoder.Width(), 360);
  ASSERT_EQ(decoder.Height(), 640);
  std::vector<std::vector<uint8_t>> frames;
  std::vector<uint8_t> rgba(360 * 640 * 4);
  while (decoder.NextFrame(rgba.data())) frames.push_back(rgba);
  ASSERT_EQ(frames.size(), 20u);

  // The tower's pieces: teal breakable ones and red death zones, in the middle of the picture.
  int teal = 0, red = 0;
  const std::vector<uint8_t>& middle = frames[10];
  for (int y = 200; y < 520; ++y) {
    for (int x = 0; x < 360; ++x) {
      const uint8_t* p = &middle[(static_cast<size_t>(y) * 360 + x) * 4];
      if (p[1] > p[0] + 60 && p[2] > p[0] + 50) ++teal;
      if (p[0] > p[1] + 90 && p[0] > p[2] + 40) ++red;
    }
  }
  EXPECT_GT(teal, 10000);
  EXPECT_GT(red, 4000);
  // The tower turns and the ball bounces: the first and the last frame differ in many places.
  int changed = 0;
  for (size_t i = 0; i < rgba.size(); i += 4)
    if (std::abs(frames.front()[i] - frames.back()[i]) +
            std::abs(frames.front()[i + 1] - frames.back()[i + 1]) >
        60)
      ++changed;
  EXPECT_GT(changed, 5000);
  testing_support::RemoveDir(dir);
}

}  // namespace
