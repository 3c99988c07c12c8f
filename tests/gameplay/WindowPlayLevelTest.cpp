// PlayLevel in a real window (under Xvfb, as scripts/test runs it), read back from screenshots: the
// resting ball over its shadow on the tower, the bot's first bursts flying off above the stack, and a
// landscape window framing the tower as a tall phone does, the sky at its sides (kept as
// playlevel-landscape). Skips without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/Palette.h"
#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

namespace palette = testing_support::palette;

namespace {

// The last of `frames` frames of the level at 60 a second; level 66 unless told, a generated level on
// the classic theme that opens on clean rings.
testing_support::Picture PlayLevelShot(const std::string& dir, const std::string& size, int frames,
                                       const std::string& extra, std::string& output, int level = 66,
                                       const std::string& kept = "") {
  const std::string file = kept.empty() ? dir + "/play" + size + "_" + std::to_string(level) + "_" +
                                              std::to_string(frames) + ".png"
                                        : testing_support::KeptPicturePath(kept);
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall", "--data-dir " + dir + " --scene PlayLevel --level " + std::to_string(level) +
                      " --fixed-dt 0.0166667 --size " + size + " --frames " + std::to_string(frames) + " " +
                      extra + " --screenshot " + file);
  output = run.output;
  if (run.status != 0) return testing_support::Picture{};
  return testing_support::LoadPicture(file);
}

int Luma(const uint8_t* p) {
  return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

// Far from the sky, whose colour changes only from row to row: the pixel at the row's left edge.
bool NotSky(const testing_support::Picture& s, int x, int y) {
  const uint8_t* p = s.At(x, y);
  const uint8_t* sky = s.At(0, y);
  return std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]) > 60;
}

struct Box {
  int x0, y0, x1, y1;
};
// The ball: the rows of its colour from the topmost down to the first row without any, as the splashes
// it leaves on the ring below it have its colour too.
// The ball's box: the first band of rows that each hold a good run of ball colour (a confetti speck of
// the same colour holds only a few pixels of a row).
Box BallBox(const testing_support::Picture& s) {
  constexpr int kBallRow = 20;
  Box b{s.width, s.height, -1, -1};
  for (int y = 0; y < s.height; ++y) {
    int count = 0, first = s.width, last = -1;
    for (int x = 0; x < s.width; ++x)
      if (palette::BallYellow(s.At(x, y))) {
        ++count;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    if (count >= kBallRow) {
      b = {std::min(b.x0, first), std::min(b.y0, y), std::max(b.x1, last), std::max(b.y1, y)};
    } else if (b.y1 >= 0) {
      break;
    }
  }
  return b;
}

class WindowPlayLevel : public testing_support::WindowTest {};

TEST_F(WindowPlayLevel, TheRestingBallHangsOverItsShadowOnTheTower) {
  const std::string dir = testing_support::MakeTempDir();
  std::string output;
  const testing_support::Picture ready =
      PlayLevelShot(dir, "720x1280", 20, "", output);  // the ball high in its bounce
  ASSERT_EQ(ready.width, 720) << output;
  const Box ball = BallBox(ready);
  ASSERT_GT(ball.x1 - ball.x0, 40) << "no ball on screen";
  // It sits in the upper half, in the middle.
  EXPECT_LT(ball.y1, ready.height / 2);
  EXPECT_NEAR((ball.x0 + ball.x1) / 2, ready.width / 2, ready.width / 20);
  // Below it on the top ring, a soft dark blot: rows where the run of pixels through the ball's column
  // that are darker than the lit ring near it is wider than a seam, in one short band.
  const int cx = (ball.x0 + ball.x1) / 2;
  const auto blotRow = [&](int y) {
    int lit = 0;
    for (int x = cx - 60; x <= cx + 60; ++x) lit = std::max(lit, Luma(ready.At(x, y)));
    const auto dark = [&](int x) { return Luma(ready.At(x, y)) * 10 < lit * 8; };
    if (!dark(cx)) return false;
    int left = cx, right = cx;
    while (left > cx - 60 && dark(left - 1)) --left;
    while (right < cx + 60 && dark(right + 1)) ++right;
    return right - left + 1 >= 20;
  };
  // The longest band of such rows: the edges of rings give a row or three, the blot many.
  int band = 0, longest = 0;
  // From where the lit top of the ring shows below the ball (past the pole behind it).
  int surface = ball.y1 + 5;
  while (surface < ready.height - 1 && Luma(ready.At(cx, surface)) < 150) ++surface;
  for (int y = surface; y < surface + 150 && y < ready.height; ++y) {
    // Down to where the ring's dark front face begins on both sides.
    if (std::max(Luma(ready.At(cx - 60, y)), Luma(ready.At(cx + 60, y))) < 150) break;
    band = blotRow(y) ? band + 1 : 0;
    longest = std::max(longest, band);
  }
  EXPECT_GE(longest, 8) << "no shadow under the ball";
  EXPECT_LE(longest, 45);
  // The tower fills the lower half.
  int tower = 0, all = 0;
  for (int y = ready.height / 2; y < ready.height; y += 3)
    for (int x = ready.width / 4; x < ready.width * 3 / 4; x += 3, ++all)
      tower += NotSky(ready, x, y) ? 1 : 0;
  EXPECT_GT(tower, all * 6 / 10);  // the lower sky is near the rings in colour: a share, not all
}

TEST_F(WindowPlayLevel, PressingThroughTheTowerSendsDebrisFlying) {
  const std::string dir = testing_support::MakeTempDir();
  std::string output;
  const testing_support::Picture ready = PlayLevelShot(dir, "720x1280", 20, "", output);
  ASSERT_EQ(ready.width, 720) << output;
  const testing_support::Picture pressing = PlayLevelShot(dir, "720x1280", 40, "--autoplay", output);
  ASSERT_EQ(pressing.width, 720) << output;
  // Above the top ring, beside the pole, only sky at rest; pieces of the burst rings fly there.
  const auto debris = [](const testing_support::Picture& s) {
    int n = 0;
    for (int y = 120; y < 330; y += 2)
      for (int x = 0; x < s.width; x += 2)
        if ((x < 250 || x > 470) && NotSky(s, x, y)) ++n;
    return n;
  };
  EXPECT_LT(debris(ready), 50);
  EXPECT_GT(debris(pressing), 1500);
  const Box ball = BallBox(pressing);
  EXPECT_GT(ball.x1 - ball.x0, 30) << "the pressed ball shows above the ring it sinks into";
}

// The columns of the stack: the first and last column of any row that is not sky.
struct Span {
  int first = -1, last = -1;
};
Span StackSpan(const testing_support::Picture& s) {
  Span span;
  for (int y = 0; y < s.height; y += 2)
    for (int x = 1; x < s.width; ++x)
      if (NotSky(s, x, y)) {
        if (span.first < 0 || x < span.first) span.first = x;
        span.last = std::max(span.last, x);
      }
  return span;
}

TEST_F(WindowPlayLevel, ALandscapeWindowFramesTheTowerAsATallPhoneDoes) {
  const std::string dir = testing_support::MakeTempDir();
  std::string output;
  const testing_support::Picture tall = PlayLevelShot(dir, "720x1280", 20, "", output, 1);
  ASSERT_EQ(tall.width, 720) << output;
  const Span tallSpan = StackSpan(tall);
  // Level 1's rings are the widest; levels 60 and 150 stand on other themes. At 20 frames the ball is
  // high in its first bounce.
  for (const int level : {1, 60, 150}) {
    SCOPED_TRACE(level);
    const testing_support::Picture wide =
        PlayLevelShot(dir, "1280x720", 20, "", output, level, level == 60 ? "playlevel-landscape" : "");
    ASSERT_EQ(wide.width, 1280) << output;
    // Sky on both sides of the whole stack, and the ball whole inside the window.
    const Span span = StackSpan(wide);
    EXPECT_GT(span.first, wide.width / 10);
    EXPECT_LT(span.last, wide.width * 9 / 10);
    const Box ball = BallBox(wide);
    ASSERT_GT(ball.x1 - ball.x0, 20) << "no ball on screen";
    EXPECT_GT(ball.y0, 0);
    EXPECT_LT(ball.y1, wide.height - 1);
    EXPECT_NEAR((ball.x0 + ball.x1) / 2, wide.width / 2, wide.width / 20);
    if (level == 1) {
      // As on the tall window, for the window's height.
      const float tallShare = static_cast<float>(tallSpan.last - tallSpan.first) / tall.height;
      const float wideShare = static_cast<float>(span.last - span.first) / wide.height;
      EXPECT_NEAR(wideShare, tallShare, 0.1f * tallShare);
    }
  }
  testing_support::RemoveDir(dir);
}

}  // namespace
