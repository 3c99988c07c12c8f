// Window tests: `ringfall` plays a level through the playing screen in a real window with GL (under
// Xvfb, as scripts/test runs them), and its last frame is read back from the screenshot it writes: the
// HUD over the tower, and the revive offer with its countdown ring. They skip when there is no display.
#include <gtest/gtest.h>

#include <string>

#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

namespace {

// Plays the scene for `frames` frames of 1/60 s on `level` and reads its last frame.
testing_support::Picture Play(const std::string& scene, int frames, const std::string& dir,
                              const std::string& size = "720x1280", int level = 8) {
  const std::string file =
      testing_support::KeptPicturePath(std::string(scene == "Playing" ? "playing" : "playing-revive") +
                                       (size == "720x1280" ? "" : "-landscape"));
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall", "--data-dir " + dir + " --scene " + scene + " --level " + std::to_string(level) +
                      " --frames " + std::to_string(frames) + " --fixed-dt 0.0166667 --size " + size +
                      " --screenshot " + file);
  EXPECT_EQ(run.status, 0) << run.output;
  return testing_support::LoadPicture(file);
}

class WindowPlaying : public testing_support::WindowTest {};

TEST_F(WindowPlaying, TheHudStandsOverTheTower) {
  const std::string dir = testing_support::MakeTempDir();
  // The finger has been down for a moment: a few rings are gone and a combo runs (level 66 opens on
  // clean rings, where a held finger fills the combo).
  const testing_support::Picture shot = Play("Playing", 200, dir, "720x1280", 66);
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 1280);
  // The pause button's blue disc in the top-left corner, the next level's white badge on the right.
  EXPECT_GT(shot.Near(30, 34, 118, 122, 0x4A7BF7, 60), 1500);
  EXPECT_GT(shot.Near(574, 140, 642, 208, 0xFFFFFF, 12), 1500);
  // The level's number in the current level's badge and "Level 66" in white over the sky.
  EXPECT_GT(shot.Near(280, 92, 440, 128, 0xFFFFFF, 30), 300);
  // The combo bar's orange fill under the progress bar.
  EXPECT_GT(shot.Near(230, 250, 540, 274, 0xFF8A3D, 40), 1000);
  // The tower below the HUD: the level's teal pieces (they blend to violet lower down).
  int teal = 0;
  for (int y = 500; y < 1100; y += 2)
    for (int x = 0; x < 720; x += 2) {
      const uint8_t* p = shot.At(x, y);
      if (p[1] > p[0] + 60 && p[2] > p[0] + 40) ++teal;
    }
  EXPECT_GT(teal, 15000);
  testing_support::RemoveDir(dir);
}

// A desktop browser's window: the HUD in the portrait column, the tower framed as on a phone, sky at
// the sides (kept as playing-landscape).
TEST_F(WindowPlaying, ALandscapeWindowKeepsTheHudInAPortraitColumnOverTheTower) {
  const std::string dir = testing_support::MakeTempDir();
  const testing_support::Picture shot = Play("Playing", 200, dir, "1280x720");
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  // The column is 405 pixels wide from x 437, at 0.5625 pixels a design unit: the pause button's disc
  // in its top-left corner, the next level's badge on its right.
  const auto x = [](int u) { return 437 + u * 9 / 16; };
  const auto y = [](int u) { return u * 9 / 16; };
  EXPECT_GT(shot.Near(x(30), y(34), x(118), y(122), 0x4A7BF7, 60), 400);
  EXPECT_GT(shot.Near(x(574), y(140), x(642), y(208), 0xFFFFFF, 12), 400);
  // Nothing but sky beside the tower (whose blues are near the pause button's): no white badges.
  EXPECT_EQ(shot.Near(0, 0, 300, 720, 0xFFFFFF, 12) + shot.Near(980, 0, 1280, 720, 0xFFFFFF, 12), 0);
  testing_support::RemoveDir(dir);
}

TEST_F(WindowPlaying, TheReviveOfferCountsDownOnItsRingOverTheDimmedGame) {
  const std::string dir = testing_support::MakeTempDir();
  // The offer opened at 2.2 s and has run for about two of its five seconds (the ball, pressed for
  // 0.4 s, lives).
  const testing_support::Picture shot = Play("PlayingRevive", 260, dir);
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
