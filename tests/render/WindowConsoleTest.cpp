// The debug console in a real window: `ringfall` started with debug mode kept from an earlier launch
// opens the console over the game, on a panel the game does not show through; its last frame is read
// back from the screenshot it writes (kept in the build folder as screenshots/console.png). Folded over
// the home screen, in portrait and in landscape, it leaves only its tab at the top and the game's
// buttons in view (screenshots/console-folded.png, console-folded-landscape.png). Skips when there is
// no display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/KelConfig.h"
#include "devtools/Console.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/storage/Preferences.h"
#include "support/Palette.h"
#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/ScreenFlow.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

using namespace testing_support;

namespace {

class WindowConsole : public testing_support::WindowTest {};

TEST_F(WindowConsole, DebugModeOpensTheConsoleOverTheGame) {
  const std::string dir = MakeTempDir();
  {
    TestApp::Options options;
    options.dataDir = dir;
    options.keepDataDir = true;
    TestApp app(options);
    engine::Prefs::SetInt("GlobalConfigs.DebugMode", 1);
  }
  const std::string shot = KeptPicturePath("console");
  const ProgramRun run = RunProgram("ringfall", "--scene Showcase --frames 150 --size 720x1280 --data-dir " +
                                                    dir + " --screenshot " + shot);
  ASSERT_EQ(run.status, 0) << run.output;
  const Picture image = LoadPicture(shot);
  ASSERT_EQ(image.width, 720) << run.output;
  ASSERT_EQ(image.height, 1280);

  // The dark panel over the top of the screen (rows from the top), the game below it.
  const auto dark = [](const uint8_t* p) { return p[0] < 40 && p[1] < 45 && p[2] < 60; };
  EXPECT_GT(image.Count(40, 200, 680, 600, dark), 200000) << "the log's dark background";
  EXPECT_LT(image.Count(40, 900, 680, 1260, dark), 100000) << "the game shows below the panel";
  // The green start line, and the frame rate between the footer's buttons in its colour: green, yellow
  // or red by how fast this machine ran it (a busy machine may well fall below 30 frames a second).
  const auto green = [](const uint8_t* p) { return p[1] > 180 && p[0] < 120 && p[2] < 120; };
  const auto rateColour = [&](const uint8_t* p) {
    const bool yellow = p[0] > 180 && p[1] > 180 && p[2] < 120;
    const bool red = p[0] > 180 && p[1] < 120 && p[2] < 120;
    return green(p) || yellow || red;
  };
  EXPECT_GT(image.Count(40, 160, 680, 260, green), 300) << "the start line";
  EXPECT_GT(image.Count(262, 692, 402, 748, rateColour), 150) << "the frame rate";
  // The fold and close controls at the top right: a slate disc with a white chevron, a coral one with a
  // white cross.
  const auto slate = [](const uint8_t* p) {
    return p[2] > 120 && p[2] > p[0] + 15 && p[0] > 80 && p[0] < 140;
  };
  const auto coral = [](const uint8_t* p) { return p[0] > 220 && p[1] < 110 && p[2] > 70 && p[2] < 130; };
  EXPECT_GT(image.Count(556, 34, 612, 90, slate), 800) << "the fold button";
  EXPECT_GT(image.Count(630, 34, 686, 90, coral), 800) << "the close button";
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

class WindowConsoleFoldTest : public testing_support::WindowFixture<ScreenFlow> {
 protected:
  void TearDown() override {
    Brimel::Console::SetEnabled(false);
    app.Step();
  }
  // Pixels passing `test` in a box of `half` pixels about the centre of the object at `path`.
  template <class Test>
  int AroundCentreOf(const Picture& frame, const std::string& path, int half, Test test) {
    const engine::GameObject* object = app.Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return 0;
    const glm::vec2 centre = UiDriver::ScreenCenterOf(object);  // from the bottom left
    const int x = static_cast<int>(centre.x), y = frame.height - 1 - static_cast<int>(centre.y);
    return frame.Count(std::max(0, x - half), std::max(0, y - half), std::min(frame.width, x + half),
                       std::min(frame.height, y + half), test);
  }
};

TEST_F(WindowConsoleFoldTest, FoldedTheConsoleLeavesItsTabAtTheTopAndTheHomeScreenInView) {
  struct Case {
    const char* picture;
    int width, height;
    int chevron;  // light pixels of the tab's chevron: a landscape window keeps the UI in a smaller column
  };
  const auto dark = [](const uint8_t* p) { return p[0] < 40 && p[1] < 45 && p[2] < 60; };
  const auto gold = palette::Gold;  // level disc
  const auto light = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  Boot();
  Kel::KelConfig::SetDebugMode(true);
  for (const Case c :
       {Case{"console-folded", 540, 960, 60}, Case{"console-folded-landscape", 960, 540, 20}}) {
    SCOPED_TRACE(c.picture);
    auto view = std::make_unique<WindowView>(c.width, c.height);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
    Brimel::Console* console = Brimel::Console::Instance();
    ASSERT_NE(console, nullptr);
    console->Fold(false);
    Pass(1.2f);
    const Picture open = view->Draw();
    // Open, the panel hides the current level's disc.
    EXPECT_LT(AroundCentreOf(open, std::string(kMain) + "/LevelBar/Current", 20, gold), 40);
    ASSERT_TRUE(ui.ClickButton("Console/Panel/Header/Fold"));
    app.Step();
    const Picture folded = view->Draw();
    folded.Keep(c.picture);
    EXPECT_GT(AroundCentreOf(folded, std::string(kMain) + "/LevelBar/Current", 20, gold), 600)
        << "the level disc shows";
    EXPECT_GT(AroundCentreOf(folded, "Console/Tab", 14, dark), 500) << "the tab's dark pill";
    EXPECT_GT(AroundCentreOf(folded, "Console/Tab/Label", 24, light), 40) << "its label";
    EXPECT_GT(AroundCentreOf(folded, "Console/Tab/Icon", 16, light), c.chevron) << "its chevron";
  }
}

}  // namespace
