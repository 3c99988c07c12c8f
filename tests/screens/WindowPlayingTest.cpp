// Window tests: `ringfall` plays a level through the playing screen in a real window with GL (under
// Xvfb, as scripts/test runs them), and its last frame is read back from the screenshot it writes: the
// HUD over the tower, and the revive offer with its countdown ring. They skip when there is no display.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

namespace {

using testing_support::HaveDisplay;
using Shot = testing_support::Screenshot;

// Plays the scene for `frames` frames of 1/60 s on `level` and reads its last frame.
Shot Play(const std::string& scene, int frames, const std::string& dir, int level = 8) {
  const std::string file =
      testing_support::KeptScreenshotPath(scene == "Playing" ? "playing" : "playing-revive");
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall", "--data-dir " + dir + " --scene " + scene + " --level " + std::to_string(level) +
                      " --frames " + std::to_string(frames) +
                      " --fixed-dt 0.0166667 --size 720x1280 --screenshot " + file);
  EXPECT_EQ(run.status, 0) << run.output;
  return testing_support::LoadScreenshot(file);
}

TEST(WindowPlaying, TheHudStandsOverTheTower) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
  const std::string dir = testing_support::MakeTempDir();
  // The finger has been down for a moment: a few rings are gone and a combo runs (level 66 opens on
  // clean rings, where a held finger fills the combo).
  const Shot shot = Play("Playing", 200, dir, 66);
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 1280);
  // The pause button's blue disc in the top-left corner, the next level's white badge on the right.
  EXPECT_GT(shot.Near(30, 34, 118, 122, 0x4A7BF7, 60), 1500);
  EXPECT_GT(shot.Near(574, 140, 642, 208, 0xFFFFFF, 12), 1500);
  // The level's number in the current level's badge and "Level 66" in white over the sky.
  EXPECT_GT(shot.Near(280, 92, 440, 128, 0xFFFFFF, 30), 300);
  // The combo bar's orange fill under the progress bar.
  EXPECT_GT(shot.Near(230, 250, 540, 274, 0xFF8A3D, 40), 1000);
  // The tower below the HUD: the level's red pieces.
  int red = 0;
  for (int y = 500; y < 1100; y += 2)
    for (int x = 0; x < 720; x += 2) {
      const uint8_t* p = shot.At(x, y);
      if (p[0] > p[1] + 80 && p[0] > p[2] + 30) ++red;
    }
  EXPECT_GT(red, 20000);
  testing_support::RemoveDir(dir);
}

TEST(WindowPlaying, TheReviveOfferCountsDownOnItsRingOverTheDimmedGame) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
  const std::string dir = testing_support::MakeTempDir();
  // The offer opened at 2.2 s and has run for about two of its five seconds.
  const Shot shot = Play("PlayingRevive", 260, dir);
  ASSERT_EQ(shot.width, 720);
  // The gold ring, part of it run out: gold on the left half, the faint track on the upper right.
  EXPECT_GT(shot.Near(210, 380, 360, 680, 0xFFC93C, 40), 6000);
  EXPECT_LT(shot.Near(430, 400, 510, 480, 0xFFC93C, 40), 100);
  // The seconds left in white inside the ring, the green revive button, the title over the dim.
  EXPECT_GT(shot.Near(320, 510, 400, 600, 0xFFFFFF, 20), 800);
  EXPECT_GT(shot.Near(240, 740, 560, 830, 0x2FB36A, 40), 8000);
  EXPECT_GT(shot.Near(60, 230, 660, 290, 0xFFFFFF, 20), 5000);
  testing_support::RemoveDir(dir);
}

}  // namespace
