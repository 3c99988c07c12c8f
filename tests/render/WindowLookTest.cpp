// The look of the game in a real window: `ringfall` starts on its loading screen, its logo over the sky
// (loading.png), and plays a level into its pause and lose popups (the PlayingPause and PlayingLose
// scenes); the last frame, kept in the build folder's screenshots/ (pause.png, lose.png), is read back:
// the pill buttons' ends are round. They skip when there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

namespace window_look {

using testing_support::Picture;

// Plays `scene` on level 8 for `frames` frames of 1/60 s and keeps its last frame as `name`.
Picture PlayInto(const std::string& scene, int frames, const std::string& name) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string file = testing_support::KeptPicturePath(name);
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall", "--data-dir " + dir + " --scene " + scene + " --level 8 --frames " +
                      std::to_string(frames) + " --fixed-dt 0.0166667 --size 720x1280 --screenshot " + file);
  EXPECT_EQ(run.status, 0) << run.output;
  testing_support::RemoveDir(dir);
  return testing_support::LoadPicture(file);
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
Corner CornerOf(const Picture& shot, int x0, int y0, int x1, int y1, int depth) {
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

// A button of a popup and a box about it in the 720 by 1280 picture.
struct Pill {
  const char* name;
  int x0, y0, x1, y1;
};

class WindowLook : public testing_support::WindowTest {};

TEST_F(WindowLook, TheGameOpensOnItsLoadingScreenWithItsLogoOverTheSky) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string file = testing_support::KeptPicturePath("loading");
  // A second in: the logo has popped in, and the start-up's wait of two seconds is not over.
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall",
      "--data-dir " + dir + " --frames 60 --fixed-dt 0.0166667 --size 720x1280 --screenshot " + file);
  EXPECT_EQ(run.status, 0) << run.output;
  testing_support::RemoveDir(dir);
  const Picture shot = testing_support::LoadPicture(file);
  ASSERT_EQ(shot.width, 720);
  // The word's deep violet rim and its warm white letters across the upper middle, the ball and the
  // tower's teal pieces above them.
  EXPECT_GT(shot.Near(60, 400, 660, 620, 0x3B1F7A, 24), 8000);
  EXPECT_GT(
      shot.Count(60, 400, 660, 620, [](const uint8_t* p) { return p[0] > 235 && p[1] > 215 && p[2] > 150; }),
      8000);
  EXPECT_GT(shot.Near(160, 200, 560, 400, 0x35C9C1, 60), 3000);
  EXPECT_GT(shot.Near(160, 150, 560, 400, 0xFF8A3D, 60), 500);
  // A sky, not a flat colour: its top is deep blue and its foot pink.
  EXPECT_GT(shot.Near(0, 0, 720, 80, 0x1D1B6B, 40), 20000);
  EXPECT_GT(shot.Near(0, 1180, 720, 1280, 0xE86FA6, 60), 10000);
}

TEST_F(WindowLook, ThePausePopupsAndTheLosePopupsPillsHaveRoundEnds) {
  struct Case {
    const char* scene;
    const char* shot;
    std::vector<Pill> pills;
  };
  const Case cases[] = {
      {"PlayingPause", "pause", {{"RESUME", 130, 610, 590, 770}, {"HOME", 130, 772, 590, 910}}},
      {"PlayingLose", "lose", {{"TRY AGAIN", 130, 760, 590, 920}}},
  };
  for (const Case& c : cases) {
    // The popup opens two seconds in and has come in a second later.
    const Picture shot = PlayInto(c.scene, 200, c.shot);
    ASSERT_EQ(shot.width, 720) << c.scene;
    for (const Pill& pill : c.pills) {
      // A face 400 long and 112 to 120 high, its corners rounded with a radius of 30: six pixels in,
      // the edge has come 12 pixels in either way.
      const Corner corner = CornerOf(shot, pill.x0, pill.y0, pill.x1, pill.y1, 6);
      EXPECT_GT(corner.across, 4) << pill.name << ": the corner is rounded";
      EXPECT_LT(corner.across, 20) << pill.name;
      EXPECT_NEAR(corner.across, corner.down, 4) << pill.name << ": the corner is round, not stretched";
    }
  }
}

}  // namespace window_look
