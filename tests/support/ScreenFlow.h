// ScreenFlow: the real game booted in the harness with its home screen leading to stand-in screens
// (playing, settings, shop, chest, lose; templates in tests/fixtures/screens/Menus), so the home and win
// screens are tested through their own buttons and the game manager. The adverts and analytics are
// the test fakes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frame/GameState.h"
#include "support/ConfigSupport.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

namespace Kel {
class State_Main;
class State_Win;
}  // namespace Kel

namespace testing_support {

#define RINGFALL_FLOW_SCREEN(Name)         \
  class Name : public Brimel::GameState {  \
    ENGINE_OBJECT(Name, Brimel::GameState) \
  };

RINGFALL_FLOW_SCREEN(State_FixturePlaying)
RINGFALL_FLOW_SCREEN(Popup_FixtureSettings)
RINGFALL_FLOW_SCREEN(Popup_FixtureShop)
RINGFALL_FLOW_SCREEN(Popup_FixtureOpenChest)
RINGFALL_FLOW_SCREEN(Popup_FixtureLose)

#undef RINGFALL_FLOW_SCREEN

class ScreenFlow : public ::testing::Test {
 protected:
  static constexpr const char* kMain = "Game/Canvas/State_Main";
  static constexpr const char* kWin = "Game/Canvas/State_Win";
  static constexpr const char* kRewardedZone = "house-rewarded";

  ScreenFlow();
  ~ScreenFlow() override;

  // Launches the game and lets the start-up sequence open the home screen. Reach the game object only
  // after this: before it, Game::Instance() would make a second one.
  void Boot();
  Kel::State_Main* Main() const;
  Kel::State_Win* Win() const;
  Brimel::GameState* Current() const;
  Brimel::GameState* TopPopup() const;
  // Presses on the start area: the stand-in playing screen opens.
  void StartPlaying();
  // Ends the attempt with a win, as the playing screen does, with `collected` gems picked up.
  void WinWith(int collected);
  // Lets `seconds` pass in frames of 1/60 s.
  void Pass(float seconds) { app.StepSeconds(seconds); }

  FakeAdNetwork network;
  FakeAnalytics analytics;
  FakeDevice device;
  ResourceOverlay overlay{"screens"};
  TestApp app;
  UiDriver ui{app};
  LogRecorder log;
  bool booted = false;
  bool exited = false;  // the playing screen's leave action ran
};

}  // namespace testing_support
