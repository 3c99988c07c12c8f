// The physics showcase in a real window (under Xvfb, as scripts/test runs it): after a second the
// burst rings' debris is spread outward from the stack, and --physics-debug draws the colliders'
// outlines with the renderer's line pass. Skips when there is no display.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (driver && std::string(driver) == "offscreen");
}

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// The last frame of `frames` frames at 60 a second, read back from the screenshot.
Shot RunShowcase(const std::string& dir, int frames, bool debug, std::string& output) {
  const std::string file = dir + "/shot" + std::to_string(frames) + (debug ? "d" : "") + ".png";
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall", "--data-dir " + dir +
                      " --scene PhysicsShowcase --fixed-dt 0.0166667 --size 720x1280 --frames " +
                      std::to_string(frames) + (debug ? " --physics-debug" : "") + " --screenshot " + file);
  output = run.output;
  Shot shot;
  int channels = 0;
  if (run.status != 0) return shot;
  if (uint8_t* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3)) {
    shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 3);
    stbi_image_free(data);
  }
  return shot;
}

// Lit ring pieces: teal breakable ones and red death zones.
bool IsPiece(const uint8_t* p) {
  const bool teal = p[1] > p[0] + 60 && p[2] > p[0] + 50 && p[2] < 235;
  const bool red = p[0] > p[1] + 90 && p[0] > p[2] + 40;
  return teal || red;
}

// The outline colour of solid colliders that follow their transforms.
bool IsSolidOutline(const uint8_t* p) {
  return p[0] < 110 && p[1] > 205 && p[2] > 240;
}

template <class Pred>
int Count(const Shot& shot, int x0, int y0, int x1, int y1, Pred pred) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += pred(shot.At(x, y)) ? 1 : 0;
  return n;
}

TEST(WindowPhysicsShowcase, DebrisSpreadsOutwardFromTheStack) {
  if (!HasDisplay()) GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
  const std::string dir = testing_support::MakeTempDir();
  std::string output;
  const Shot start = RunShowcase(dir, 2, false, output);
  ASSERT_EQ(start.width, 720) << output;
  const Shot later = RunShowcase(dir, 60, false, output);
  ASSERT_EQ(later.width, 720) << output;
  // Left of the stack (which stands at about x 90..435) and right of it above the bouncing ring there is
  // only sky at first; a second later the pieces of the burst rings fly there.
  const auto left = [](const Shot& s) { return Count(s, 0, 450, 75, 1000, IsPiece); };
  const auto right = [](const Shot& s) { return Count(s, 445, 450, 720, 690, IsPiece); };
  EXPECT_LT(left(start), 100);
  EXPECT_LT(right(start), 100);
  EXPECT_GT(left(later), 3000);
  EXPECT_GT(right(later), 3000);
  // The intact stack is still there below.
  EXPECT_GT(Count(later, 150, 900, 420, 1280, IsPiece), 40000);
  testing_support::RemoveDir(dir);
}

TEST(WindowPhysicsShowcase, PhysicsDebugOutlinesTheColliders) {
  if (!HasDisplay()) GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
  const std::string dir = testing_support::MakeTempDir();
  std::string output;
  const Shot plain = RunShowcase(dir, 30, false, output);
  ASSERT_EQ(plain.width, 720) << output;
  const Shot debug = RunShowcase(dir, 30, true, output);
  ASSERT_EQ(debug.width, 720) << output;
  // The solid ring the ball bounces on, right of the stack, outlined in cyan.
  EXPECT_LT(Count(plain, 380, 650, 720, 900, IsSolidOutline), 50);
  EXPECT_GT(Count(debug, 380, 650, 720, 900, IsSolidOutline), 400);
  testing_support::RemoveDir(dir);
}

}  // namespace
