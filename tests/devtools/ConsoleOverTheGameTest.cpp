// The debug console over the real game: while its panel is open the home screen's buttons beneath it
// (settings, shop, the daily reward) and the playing screen's pause take no tap, but a tap below the
// panel still reaches the game; folded, every one of them answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "devtools/Console.h"
#include "frame/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "screens/Game.h"
#include "screens/boot/KelGame.h"
#include "screens/main/State_Main.h"
#include "screens/playing/State_Playing.h"
#include "screens/rateus/Rateus.h"
#include "support/ConfigSupport.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/GameLaunch.h"
#include "support/NetworkSteps.h"
#include "support/ProgressSupport.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using Brimel::Console;
using namespace testing_support;

namespace {

constexpr const char* kCanvas = "Game/Canvas/";

class ConsoleOverTheGameTest : public ::testing::Test {
 protected:
  ConsoleOverTheGameTest() { engine::Log::SetConsole(false); }
  ~ConsoleOverTheGameTest() override {
    Console::SetEnabled(false);
    app.Step();
    engine::Log::SetConsole(true);
  }
  void SetUp() override {
    ASSERT_TRUE(LaunchGame(app));
    Kel::Rateus::SetCurrent(5);  // no prompt comes over the screens
    StepNetworked(app, 2.5f);
    // The developer code typed into the settings: debug mode, and the console with it.
    Kel::KelConfig::SetDebugMode(true);
    app.StepSeconds(1.1f);
    ASSERT_NE(Console::Instance(), nullptr);
  }

  std::string TopPopupName() const {
    const Brimel::GameState* popup = Kel::Game::Instance()->CurrentPopup();
    return popup ? popup->gameObject->name : "";
  }
  std::string CurrentStateName() const {
    const Brimel::GameState* state = Kel::Game::Instance()->CurrentState();
    return state ? state->gameObject->name : "";
  }
  // A finger on the centre of the game's object at `path`, whatever is drawn over it.
  void TapAtCentreOf(const std::string& path) {
    const engine::GameObject* target = app.Find(kCanvas + path);
    ASSERT_NE(target, nullptr) << path;
    ui.TapAt(UiDriver::ScreenCenterOf(target));
    app.StepSeconds(1.1f);
  }

  FakeDevice device;
  TestApp app;
  FakeAdNetwork network;
  FakeAnalytics analytics;
  UiDriver ui{app};
};

TEST_F(ConsoleOverTheGameTest, TheButtonsUnderThePanelAnswerOnceItIsFolded) {
  struct Target {
    const char* button;
    const char* opens;  // the popup its tap opens
  };
  const Target targets[] = {
      {"State_Main/TopBar/Settings", "Popup_Settings"},
      {"State_Main/Shop", "Popup_Shop"},
      {"State_Main/UiDailyReward", "Popup_Confirm"},  // not due yet: it says so
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.button);
    Console::Instance()->Fold(false);
    TapAtCentreOf(t.button);
    EXPECT_EQ(TopPopupName(), "") << "the panel lies over the button";
    ASSERT_TRUE(ui.ClickButton("Console/Panel/Header/Fold"));
    TapAtCentreOf(t.button);
    EXPECT_EQ(TopPopupName(), t.opens);
    ui.PressBack();
    app.StepSeconds(1.1f);
    ASSERT_EQ(TopPopupName(), "");
  }
}

TEST_F(ConsoleOverTheGameTest, ATapBelowThePanelReachesTheGameAndFoldedThePauseAnswers) {
  // The start area fills the screen; its lower part lies below the open panel.
  const engine::GameObject* start = app.Find(std::string(kCanvas) + "State_Main/StartArea");
  ASSERT_NE(start, nullptr);
  ui.TapAt({UiDriver::ScreenCenterOf(start).x, 40});
  app.StepSeconds(1.1f);
  ASSERT_EQ(CurrentStateName(), "State_Playing");
  TapAtCentreOf("State_Playing/Top/Pause");
  EXPECT_EQ(TopPopupName(), "") << "the panel lies over the pause button";
  ASSERT_TRUE(ui.ClickButton("Console/Panel/Header/Fold"));
  TapAtCentreOf("State_Playing/Top/Pause");
  EXPECT_EQ(TopPopupName(), "Popup_Pause");
}

}  // namespace
