// The debug console in a real window: `ringfall` started with debug mode kept from an earlier launch
// opens the console over the game, on a panel the game does not show through; its last frame is read
// back from the screenshot it writes (kept in the build folder as screenshots/console.png). Skips when
// there is no display.
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/Preferences.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

TEST(WindowConsole, DebugModeOpensTheConsoleOverTheGame) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
  const std::string dir = MakeTempDir();
  {
    TestApp::Options options;
    options.dataDir = dir;
    options.keepDataDir = true;
    TestApp app(options);
    engine::Prefs::SetInt("GlobalConfigs.DebugMode", 1);
  }
  const std::string shot = KeptScreenshotPath("console");
  const ProgramRun run = RunProgram("ringfall", "--scene Showcase --frames 150 --size 720x1280 --data-dir " +
                                                    dir + " --screenshot " + shot);
  ASSERT_EQ(run.status, 0) << run.output;
  const Screenshot image = LoadScreenshot(shot);
  ASSERT_EQ(image.width, 720) << run.output;
  ASSERT_EQ(image.height, 1280);

  // The dark panel over the top of the screen (rows from the top), the game below it.
  const auto dark = [](const uint8_t* p) { return p[0] < 40 && p[1] < 45 && p[2] < 60; };
  EXPECT_GT(image.Count(40, 200, 680, 600, dark), 200000) << "the log's dark background";
  EXPECT_LT(image.Count(40, 900, 680, 1260, dark), 100000) << "the game shows below the panel";
  // The green start line, and the frame rate top right in its colour: green, yellow or red by how fast
  // this machine ran it (a busy machine may well fall below 30 frames a second).
  const auto green = [](const uint8_t* p) { return p[1] > 180 && p[0] < 120 && p[2] < 120; };
  const auto rateColour = [&](const uint8_t* p) {
    const bool yellow = p[0] > 180 && p[1] > 180 && p[2] < 120;
    const bool red = p[0] > 180 && p[1] < 120 && p[2] < 120;
    return green(p) || yellow || red;
  };
  EXPECT_GT(image.Count(40, 160, 680, 260, green), 300) << "the start line";
  EXPECT_GT(image.Count(530, 30, 700, 120, rateColour), 150) << "the frame rate";
  // White log lines and labelled buttons.
  const auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(image.Count(40, 160, 680, 700, white), 500) << "the log's lines";
  const auto buttonGreen = [](const uint8_t* p) {
    return p[1] > 150 && p[0] < 80 && p[2] > 80 && p[2] < 130;
  };
  EXPECT_GT(image.Count(400, 640, 700, 760, buttonGreen), 5000) << "the save button";
  // The header reads cleanly: the strip between the version line and the frame rate, where the
  // showcase's big "Level 12" sits behind the panel, is one flat colour with nothing showing through.
  const uint8_t* flat = image.At(160, 72);
  const unsigned panel = (unsigned{flat[0]} << 16) | (unsigned{flat[1]} << 8) | flat[2];
  EXPECT_EQ(image.Near(160, 72, 520, 100, panel, 2), 360 * 28) << "the game shows through the header";
  RemoveDir(dir);
}

}  // namespace
