// The daily-reward button from its real template: the countdown and its hours, the switch to the ready
// state and its animation, the countdown across restarts, a tap before the chest is due, the tap that gives
// it (through a small chest popup opened by name) and the countdown restarting only once the chest has
// paid, a chest left untaken still due, the double tap, the device clock moved back, a chest popup that
// is missing, and the profile written as soon as the chest has paid.
#include <gtest/gtest.h>

#include <string>

#include "config/KelConfig.h"
#include "frame/GameManager.h"
#include "frame/GameState.h"
#include "frame/PlayerPrefsEx.h"
#include "frame/Popup_Confirm.h"
#include "frame/SimpleAnimation.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "progress/RewardChest.h"
#include "screens/main/UiDailyReward.h"
#include "support/ConfigSupport.h"
#include "support/FakeDeviceClock.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using Brimel::GameManager;
using Brimel::Popup_Confirm;
using Kel::KelConfig;
using Kel::Profile;
using Kel::UiDailyReward;
using Timer = Brimel::Online::Timer;
using namespace testing_support;

namespace testing_support {

// A stand-in for the daily chest popup: a chest that pays a fixed 25 gems when tapped, then closes a
// second later, keeping what it was set up with.
class Popup_FixtureChest : public Brimel::GameState, public Kel::RewardChest {
  ENGINE_OBJECT(Popup_FixtureChest, Brimel::GameState)

 public:
  static constexpr int kGems = 25;
  engine::Handle<engine::Button> button;
  Kel::Config::RewardData reward;
  std::string placement;
  std::function<void()> onPaid;
  int setups = 0;

  void SetupChest(const Kel::Config::RewardData& table, const std::string& place,
                  std::function<void()> paid) override {
    ++setups;
    reward = table;
    placement = place;
    onPaid = std::move(paid);
    button->onClick.Add([this] {
      button->SetInteractable(false);
      Profile::EarnGems(kGems);
      if (onPaid) onPaid();
      DelayCall(1, [this] { Back(); });
    });
  }
};

ENGINE_DEFINE_TYPE(Popup_FixtureChest, "Popup_FixtureChest") {
  type.Field("button", &Popup_FixtureChest::button);
}

}  // namespace testing_support

namespace {

constexpr const char* kButton = "Game/Canvas/UiDailyReward";
constexpr const char* kChest = "Game/Canvas/Popup_FixtureChest";

class UiDailyRewardTest : public ::testing::Test {
 protected:
  UiDailyRewardTest() {
    // Half a second into a clock second: the button's checks, once a second, fall well inside one.
    clock.Move(0.5);
    RunStartupHooks();
    interval = KelConfig::DailyReward()->interval;
    timerId = KelConfig::DailyReward()->timerId;
  }

  // Puts the button's template on the game's canvas, opening `chestPopup`, and lets it start.
  UiDailyReward* Place(const std::string& chestPopup = "Popup_FixtureChest") {
    auto prefab = engine::Service<engine::ResourceStore>().Load<engine::Prefab>("Menus/UiDailyReward");
    if (!prefab) return nullptr;
    engine::GameObject* clone = engine::Instantiate(prefab->Root(), game->Canvas()->transform);
    clone->name = "UiDailyReward";
    daily = clone->GetComponent<UiDailyReward>();
    daily->chestPopup = chestPopup;
    app.Step();
    return daily;
  }
  // Lets time pass on the device's clock and the game's together, frame by frame.
  void Pass(float seconds, float dt = 1.0f / 60.0f) {
    for (float passed = 0; passed < seconds - 1e-4f; passed += dt) {
      clock.Move(dt);
      app.Step(1, dt);
    }
  }
  // Lets the device clock run on until the daily chest is `seconds` away (or overdue, when negative)
  // at the button's next check, one second from now, and lets that check come.
  void DueIn(int seconds) {
    clock.Move(Timer::GetRemainSeconds(timerId, static_cast<float>(interval)) - seconds - 1);
    Pass(1);
  }
  std::string Label() { return daily->label->text; }
  bool ReadyClipPlays() { return daily->animator->target->IsPlaying("DailyRewardReady"); }
  Popup_FixtureChest* Chest() {
    engine::GameObject* object = app.Find(kChest);
    return object ? object->GetComponent<Popup_FixtureChest>() : nullptr;
  }
  Popup_Confirm* Message() {
    engine::GameObject* object = app.Find("Game/Canvas/Popup_Confirm");
    return object ? object->GetComponent<Popup_Confirm>() : nullptr;
  }
  std::string MessageText() {
    return app.Find("Game/Canvas/Popup_Confirm/Panel/Message")->GetComponent<engine::Text>()->text;
  }

  FakeDevice device;
  FakeDeviceClock clock;
  ResourceOverlay overlay{"daily"};
  TestApp app{TestApp::Options{overlay.Folder()}};
  UiDriver ui{app};
  GameManager* game = GameManager::Game();
  UiDailyReward* daily = nullptr;
  int interval = 0;
  int timerId = 0;
};

TEST_F(UiDailyRewardTest, TheFirstChestIsAFullIntervalAwayAndTheCountdownShowsHours) {
  ASSERT_FALSE(Timer::Exist(timerId));
  ASSERT_NE(Place(), nullptr);
  EXPECT_TRUE(Timer::Exist(timerId));
  ASSERT_EQ(interval, 86400);
  EXPECT_EQ(Label(), "24:00:00");
  Pass(1);
  EXPECT_EQ(Label(), "23:59:59");
  EXPECT_FALSE(ReadyClipPlays());
  clock.Move(86399 - 3600 - 1);
  Pass(1);
  EXPECT_EQ(Label(), "01:00:00");
  Pass(1);
  EXPECT_EQ(Label(), "59:59");
}

TEST_F(UiDailyRewardTest, AtZeroTheButtonTurnsReadyWithinASecondAndItsClipIsNotRestarted) {
  ASSERT_NE(Place(), nullptr);
  DueIn(2);
  EXPECT_EQ(Label(), "00:02");
  Pass(1);
  EXPECT_EQ(Label(), "00:01");
  Pass(1);
  EXPECT_EQ(Label(), UiDailyReward::kReadyText);
  ASSERT_TRUE(ReadyClipPlays());
  auto state = daily->animator->target->GetState("DailyRewardReady");
  Pass(0.5f);
  const float early = state->time;
  Pass(0.8f);  // across the next second's check
  EXPECT_TRUE(ReadyClipPlays());
  EXPECT_NEAR(state->time, early + 0.8f, 0.05f);
}

TEST_F(UiDailyRewardTest, AfterARestartTheCountdownGoesOnWhereItWas) {
  ASSERT_NE(Place(), nullptr);
  Pass(10);
  ASSERT_EQ(Label(), "23:59:50");
  Relaunch(app);  // a quit, then a new launch on the same data folder
  game = GameManager::Game();
  ASSERT_NE(Place(), nullptr);
  EXPECT_EQ(Label(), "23:59:50");
  clock.Move(3600);  // an hour with the game closed
  Relaunch(app);
  game = GameManager::Game();
  ASSERT_NE(Place(), nullptr);
  EXPECT_EQ(Label(), "22:59:50");
}

TEST_F(UiDailyRewardTest, ATapBeforeTheChestIsDueOnlySaysSo) {
  ASSERT_NE(Place(), nullptr);
  Pass(5);
  ASSERT_TRUE(ui.ClickButton(kButton));
  app.Step();
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(MessageText(), UiDailyReward::kNotReadyText);
  EXPECT_TRUE(app.Find("Game/Canvas/Popup_Confirm/Panel/Ok")->ActiveSelf());
  EXPECT_FALSE(app.Find("Game/Canvas/Popup_Confirm/Panel/Cancel")->ActiveSelf());
  EXPECT_EQ(Chest(), nullptr);
  EXPECT_EQ(Timer::GetRemainSeconds(timerId, interval), interval - 5);
  EXPECT_TRUE(daily->button->IsInteractable());
}

TEST_F(UiDailyRewardTest, TheTapOnADueButtonOpensTheChestAndTheCountdownRestartsWhenTheChestPays) {
  ASSERT_NE(Place(), nullptr);
  DueIn(-30);
  ASSERT_EQ(Label(), UiDailyReward::kReadyText);
  ASSERT_TRUE(ReadyClipPlays());
  ASSERT_TRUE(ui.ClickButton(kButton));

  Popup_FixtureChest* chest = Chest();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->setups, 1);
  EXPECT_EQ(chest->placement, "dailyreward");
  EXPECT_EQ(engine::ToJson(chest->reward), engine::ToJson(KelConfig::DailyReward()->reward));
  EXPECT_EQ(game->CurrentPopup(), chest);
  EXPECT_FALSE(daily->button->IsInteractable());
  Pass(1.05f);
  EXPECT_TRUE(daily->button->IsInteractable());
  // Not taken yet: still due.
  EXPECT_LE(Timer::GetRemainSeconds(timerId, interval), 0);
  EXPECT_EQ(Label(), UiDailyReward::kReadyText);

  Pass(0.3f);  // the icon is mid-bounce
  ASSERT_TRUE(ui.ClickButton(kChest + std::string("/Chest")));
  EXPECT_EQ(Timer::GetRemainSeconds(timerId, interval), interval);
  // At once: the countdown, and the icon back at rest.
  EXPECT_EQ(Label(), "24:00:00");
  EXPECT_FALSE(ReadyClipPlays());
  const engine::Transform* icon = app.Find(std::string(kButton) + "/Badge/Icon")->transform;
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1);
}

TEST_F(UiDailyRewardTest, AChestLeftWithoutATapIsStillThereNextTime) {
  struct Case {
    const char* name;
    bool quit;  // else the back key
  };
  for (const Case c : {Case{"the back key", false}, Case{"the game quitting", true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Place(), nullptr);
    DueIn(-30);
    const int gems = Profile::Gems();
    ASSERT_TRUE(ui.ClickButton(kButton));
    ASSERT_NE(Chest(), nullptr);
    Pass(1.05f);
    if (c.quit) {
      Relaunch(app);
      game = GameManager::Game();
      ASSERT_NE(Place(), nullptr);
    } else {
      ui.PressBack();
      Pass(1.05f);
      ASSERT_EQ(Chest(), nullptr);
    }
    EXPECT_EQ(Profile::Gems(), gems);
    EXPECT_LE(Timer::GetRemainSeconds(timerId, interval), 0);
    EXPECT_EQ(Label(), UiDailyReward::kReadyText);
    // The chest opens again, and this time pays.
    ASSERT_TRUE(ui.ClickButton(kButton));
    ASSERT_TRUE(ui.ClickButton(kChest + std::string("/Chest")));
    EXPECT_EQ(Profile::Gems(), gems + Popup_FixtureChest::kGems);
    EXPECT_EQ(Timer::GetRemainSeconds(timerId, interval), interval);
    Pass(1.5f);
    ASSERT_EQ(Chest(), nullptr);
    clock.Move(interval);  // the next one is due for the next case
    engine::DestroyImmediate(daily->gameObject);
  }
}

TEST_F(UiDailyRewardTest, TwoTapsWithinASecondOpenOneChest) {
  ASSERT_NE(Place(), nullptr);
  DueIn(0);
  ASSERT_TRUE(ui.ClickButton(kButton));
  Pass(0.2f);
  // The button is no longer interactable: the second tap reaches nothing.
  ui.TapAt(UiDriver::ScreenCenterOf(app.Find(kButton)));
  Pass(0.2f);
  EXPECT_EQ(game->PopupCount(), 1u);
  EXPECT_NE(Chest(), nullptr);
  EXPECT_EQ(Message(), nullptr);
  // A second later it answers again, but while its chest is open it opens no other: the reward is due
  // until that chest pays, and two chests would pay it twice.
  Pass(1);
  ASSERT_TRUE(ui.ClickButton(kButton));
  app.Step();
  EXPECT_EQ(game->PopupCount(), 1u);
  EXPECT_EQ(Message(), nullptr);
  // Once taken, the next chest is a full interval away.
  ASSERT_TRUE(ui.ClickButton(kChest + std::string("/Chest")));
  Pass(1.5f);
  ASSERT_EQ(Chest(), nullptr);
  ASSERT_TRUE(ui.ClickButton(kButton));
  app.Step();
  EXPECT_EQ(game->PopupCount(), 1u);
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(MessageText(), UiDailyReward::kNotReadyText);
}

TEST_F(UiDailyRewardTest, TheClockMovedBackMakesADueChestWaitAgain) {
  ASSERT_NE(Place(), nullptr);
  DueIn(0);
  ASSERT_TRUE(ReadyClipPlays());
  clock.Move(-3601);  // an hour back, as the next check comes a second later
  Pass(1);
  EXPECT_EQ(Label(), "01:00:00");
  EXPECT_FALSE(ReadyClipPlays());
  ASSERT_TRUE(ui.ClickButton(kButton));
  app.Step();
  EXPECT_EQ(Chest(), nullptr);
  EXPECT_NE(Message(), nullptr);
}

TEST_F(UiDailyRewardTest, WithoutItsChestPopupTheRewardStaysDue) {
  LogRecorder log;
  ASSERT_NE(Place("Popup_Missing"), nullptr);
  DueIn(0);
  ASSERT_TRUE(ui.ClickButton(kButton));
  EXPECT_TRUE(log.HasError("no popup 'Popup_Missing'"));
  EXPECT_EQ(game->PopupCount(), 0u);
  EXPECT_LE(Timer::GetRemainSeconds(timerId, interval), 0);
  EXPECT_EQ(Label(), UiDailyReward::kReadyText);
  Pass(1.05f);
  EXPECT_TRUE(daily->button->IsInteractable());
}

TEST_F(UiDailyRewardTest, WhatTheDailyChestPaysIsOnDiskAtOnce) {
  ASSERT_NE(Place(), nullptr);
  DueIn(0);
  const int gems = Profile::Gems();
  ASSERT_TRUE(ui.ClickButton(kButton));
  ASSERT_TRUE(ui.ClickButton(kChest + std::string("/Chest")));
  EXPECT_EQ(Profile::Gems(), gems + Popup_FixtureChest::kGems);
  // No pause or quit has come: the profile on disk already holds the gems.
  EXPECT_EQ(Brimel::PlayerPrefsEx::GetObject(Profile::kKey, Profile::Data{}).gems,
            gems + Popup_FixtureChest::kGems);
  Pass(1.5f);
  EXPECT_EQ(Chest(), nullptr);  // the chest closed itself
}

}  // namespace
