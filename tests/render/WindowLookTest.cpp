// The look of the game in a real window: `ringfall` starts on its loading screen (loading.png), and plays a
// level into its pause and lose popups (the PlayingPause and PlayingLose scenes); the last frame, kept in
// the build folder's screenshots/ (pause.png, lose.png), is read back: the pill buttons' ends are round.
// They skip when there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

namespace window_look {

using testing_support::Screenshot;

// Plays `scene` on level 8 for `frames` frames of 1/60 s and keeps its last frame as `name`.
Screenshot PlayInto(const std::string& scene, int frames, const std::string& name) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string file = testing_support::KeptScreenshotPath(name);
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall", "--data-dir " + dir + " --scene " + scene + " --level 8 --frames " +
                      std::to_string(frames) + " --fixed-dt 0.0166667 --size 720x1280 --screenshot " + file);
  EXPECT_EQ(run.status, 0) << run.output;
  testing_support::RemoveDir(dir);
  return testing_support::LoadScreenshot(file);
}

// A pixel of a button's coloured face or lip, as against the white panel and the white icon and text.
bool Coloured(const uint8_t* p) {
  return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 70;
}

// How far a button's top-left corner is cut in: the button is the coloured pixels of the box
// [x0, x1) × [y0, y1); `depth` pixels below its top the face starts `across` pixels right of its left
// edge, and `depth` pixels right of its left edge it starts `down` pixels below its top. A round corner
// is cut in alike both ways; a corner stretched with the button cuts in far more along its length.
struct Corner {
  int across = -1, down = -1;
};
Corner CornerOf(const Screenshot& shot, int x0, int y0, int x1, int y1, int depth) {
  int left = x1, top = y1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Coloured(shot.At(x, y))) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
  Corner corner;
  for (int x = left; x < x1 && corner.across < 0; ++x)
    if (Coloured(shot.At(x, top + depth))) corner.across = x - left;
  for (int y = top; y < y1 && corner.down < 0; ++y)
    if (Coloured(shot.At(left + depth, y))) corner.down = y - top;
  return corner;
}

struct PillCase {
  const char* scene;
  const char* shot;
  const char* button;
  int x0, y0, x1, y1;  // a box about the button in the 720 by 1280 picture
};

class WindowLookPills : public ::testing::TestWithParam<PillCase> {};

TEST_P(WindowLookPills, APillButtonHasRoundEndsWhateverItsLength) {
  if (!testing_support::HaveDisplay())
    GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
  const PillCase& c = GetParam();
  const Screenshot shot = PlayInto(c.scene, 300, c.shot);
  ASSERT_EQ(shot.width, 720);
  // A face 400 long and 112 to 120 high, its corners rounded with a radius of 30: six pixels in, the
  // edge has come 12 pixels in either way.
  const Corner corner = CornerOf(shot, c.x0, c.y0, c.x1, c.y1, 6);
  EXPECT_GT(corner.across, 4) << c.button << ": the corner is rounded";
  EXPECT_LT(corner.across, 20) << c.button;
  EXPECT_NEAR(corner.across, corner.down, 4) << c.button << ": the corner is round, not stretched";
}

TEST(WindowLook, TheGameOpensOnItsLoadingScreen) {
  if (!testing_support::HaveDisplay())
    GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
  const std::string dir = testing_support::MakeTempDir();
  const std::string file = testing_support::KeptScreenshotPath("loading");
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall",
      "--data-dir " + dir + " --frames 20 --fixed-dt 0.0166667 --size 720x1280 --screenshot " + file);
  EXPECT_EQ(run.status, 0) << run.output;
  testing_support::RemoveDir(dir);
  const Screenshot shot = testing_support::LoadScreenshot(file);
  ASSERT_EQ(shot.width, 720);
  // The game's name in light letters across the middle.
  EXPECT_GT(
      shot.Count(120, 430, 600, 550, [](const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; }),
      5000);
}

INSTANTIATE_TEST_SUITE_P(PauseAndLose, WindowLookPills,
                         ::testing::Values(PillCase{"PlayingPause", "pause", "RESUME", 130, 610, 590, 770},
                                           PillCase{"PlayingPause", "pause", "HOME", 130, 772, 590, 910},
                                           PillCase{"PlayingLose", "lose", "TRY AGAIN", 130, 730, 590, 890}));

}  // namespace window_look
