// The settings and rate-us popups in a real window, drawn by the GL renderer over a stand-in home screen
// (tests/fixtures/screens) and read back as pixels. The frames are kept in the build folder
// (screenshots/settings.png, rateus-popup.png and the steps between) to look at. They skip when there is no
// display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Screen.h"
#include "screens/Game.h"
#include "screens/rateus/Popup_Rateus.h"
#include "screens/settings/Popup_Settings.h"
#include "support/ConfigSupport.h"
#include "support/GameLaunch.h"
#include "support/Palette.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

using namespace testing_support;

namespace {

constexpr int kShotWidth = 540, kShotHeight = 960;  // the reference 720 by 1280 at three quarters

bool SwitchGreen(const uint8_t* p) {
  return p[1] > 140 && p[1] > p[0] + 60 && p[1] > p[2] + 30;
}
bool SwitchGrey(const uint8_t* p) {
  return std::abs(p[0] - 0xB3) < 30 && std::abs(p[1] - 0xBD) < 30 && std::abs(p[2] - 0xD1) < 30 &&
         p[2] > p[0];
}
bool HeaderBlue(const uint8_t* p) {
  return p[2] > 200 && p[2] > p[0] + 100 && p[1] > 90 && p[1] < 170;
}

class WindowSettingsTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    app = std::make_unique<TestApp>(TestApp::Options{overlay.Folder()});
    view = std::make_unique<WindowView>(kShotWidth, kShotHeight);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
    ASSERT_TRUE(LaunchGame(*app));
    app->StepSeconds(2.5f);
    ui = std::make_unique<UiDriver>(*app);
  }
  void TearDown() override {
    ui.reset();
    view.reset();
    app.reset();
  }
  Picture Draw() {
    app->Step();
    return view->Draw();
  }

  FakeDevice device;
  ResourceOverlay overlay{"screens"};
  std::unique_ptr<TestApp> app;
  std::unique_ptr<WindowView> view;
  std::unique_ptr<UiDriver> ui;
};

TEST_F(WindowSettingsTest, TheSettingsPopupShowsItsRowsWithTheirSwitchesOverTheDimmedHomeScreen) {
  const Picture home = Draw();
  ASSERT_NE(Kel::Game::Instance()->OpenPopup<Kel::Popup_Settings>(), nullptr);
  app->StepSeconds(1.2f);
  const Picture shown = Draw();
  shown.Keep("settings");

  // The home screen shows dimmed around the panel.
  const uint8_t* before = home.At(10, 10);
  const uint8_t* after = shown.At(10, 10);
  EXPECT_LT(after[0] + after[1] + after[2], (before[0] + before[1] + before[2]) * 0.6);
  // The white panel, its blue title band, and three switches, all on.
  EXPECT_GT(shown.Count(60, 300, 480, 760, palette::White), 40000);
  EXPECT_GT(shown.Count(60, 175, 480, 262, HeaderBlue), 15000);
  for (int row = 0; row < 3; ++row) {
    const int y = 329 + row * 90;
    SCOPED_TRACE("switch row " + std::to_string(row));
    EXPECT_GT(shown.Count(360, y - 27, 455, y + 27, SwitchGreen), 1500);
  }

  // Music off: its switch turns grey, the others stay green.
  ASSERT_TRUE(ui->TapOn("Game/Canvas/Popup_Settings/Panel/Music/Switch"));
  const Picture musicOff = Draw();
  musicOff.Keep("settings-popup-music-off");
  EXPECT_LT(musicOff.Count(360, 302, 455, 356, SwitchGreen), 100);
  EXPECT_GT(musicOff.Count(360, 302, 455, 356, SwitchGrey), 1500);
  EXPECT_GT(musicOff.Count(360, 392, 455, 446, SwitchGreen), 1500);

  // The terms come up in the message popup over the settings.
  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Settings/Panel/Terms"));
  app->StepSeconds(1.2f);
  const Picture terms = Draw();
  terms.Keep("settings-terms");
  EXPECT_GT(terms.Count(60, 400, 480, 560, palette::White), 20000);
}

TEST_F(WindowSettingsTest, TheRateUsPromptLightsTheStarsUpToTheOneTapped) {
  auto* prompt = Kel::Game::Instance()->OpenPopup<Kel::Popup_Rateus>();
  ASSERT_NE(prompt, nullptr);
  app->StepSeconds(1.2f);
  const Picture unrated = Draw();
  unrated.Keep("rateus-popup");
  EXPECT_LT(unrated.Count(60, 470, 480, 545, palette::Gold), 200) << "no star is lit";

  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Rateus/Panel/Stars/Star4"));
  app->StepSeconds(1.2f);
  const Picture rated = Draw();
  rated.Keep("rateus-popup-rated");
  // Four gold stars from the left, the fifth still grey.
  for (int star = 0; star < 5; ++star) {
    const int x = 270 + (star - 2) * 75;
    SCOPED_TRACE("star " + std::to_string(star + 1));
    const int gold = rated.Count(x - 30, 480, x + 30, 535, palette::Gold);
    if (star < 4) {
      EXPECT_GT(gold, 800);
    } else {
      EXPECT_LT(gold, 50);
    }
  }
}

}  // namespace
