// The physics showcase in a real window (under Xvfb, as scripts/test runs it): after a second the
// burst rings' debris is spread outward from the stack, and --physics-debug draws the colliders'
// outlines with the renderer's line pass. Skips when there is no display.
#include <gtest/gtest.h>

#include <string>

#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

namespace {

// The last frame of `frames` frames at 60 a second, read back from the screenshot.
testing_support::Picture RunShowcase(const std::string& dir, int frames, bool debug, std::string& output) {
  const std::string file = dir + "/shot" + std::to_string(frames) + (debug ? "d" : "") + ".png";
  const testing_support::ProgramRun run = testing_support::RunProgram(
      "ringfall", "--data-dir " + dir +
                      " --scene PhysicsShowcase --fixed-dt 0.0166667 --size 720x1280 --frames " +
                      std::to_string(frames) + (debug ? " --physics-debug" : "") + " --screenshot " + file);
  output = run.output;
  if (run.status != 0) return testing_support::Picture{};
  return testing_support::LoadPicture(file);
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

class WindowPhysicsShowcase : public testing_support::WindowTest {};

TEST_F(WindowPhysicsShowcase, DebrisSpreadsOutwardFromTheStack) {
  const std::string dir = testing_support::MakeTempDir();
  std::string output;
  const testing_support::Picture start = RunShowcase(dir, 2, false, output);
  ASSERT_EQ(start.width, 720) << output;
  const testing_support::Picture later = RunShowcase(dir, 60, false, output);
  ASSERT_EQ(later.width, 720) << output;
  // Left of the stack (which stands at about x 90..435) and right of it above the bouncing ring there is
  // only sky at first; a second later the pieces of the burst rings fly there.
  const auto left = [](const testing_support::Picture& s) { return s.Count(0, 450, 75, 1000, IsPiece); };
  const auto right = [](const testing_support::Picture& s) { return s.Count(445, 450, 720, 690, IsPiece); };
  EXPECT_LT(left(start), 100);
  EXPECT_LT(right(start), 100);
  EXPECT_GT(left(later), 3000);
  EXPECT_GT(right(later), 3000);
  // The intact stack is still there below.
  EXPECT_GT(later.Count(150, 900, 420, 1280, IsPiece), 40000);
  testing_support::RemoveDir(dir);
}

TEST_F(WindowPhysicsShowcase, PhysicsDebugOutlinesTheColliders) {
  const std::string dir = testing_support::MakeTempDir();
  std::string output;
  const testing_support::Picture plain = RunShowcase(dir, 30, false, output);
  ASSERT_EQ(plain.width, 720) << output;
  const testing_support::Picture debug = RunShowcase(dir, 30, true, output);
  ASSERT_EQ(debug.width, 720) << output;
  // The solid ring the ball bounces on, right of the stack, outlined in cyan.
  EXPECT_LT(plain.Count(380, 650, 720, 900, IsSolidOutline), 50);
  EXPECT_GT(debug.Count(380, 650, 720, 900, IsSolidOutline), 400);
  testing_support::RemoveDir(dir);
}

}  // namespace
