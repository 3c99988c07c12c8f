// The real game from start-up: the home screen opens the playing screen once however soon a second
// press follows the first, a loss before the revive threshold goes back home through the lose popup
// with the same level standing ready, and only a won and rewarded level counts toward the rate-us
// prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/Transform.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/boot/KelGame.h"
#include "screens/main/State_Main.h"
#include "screens/playing/Popup_Lose.h"
#include "screens/playing/State_Playing.h"
#include "screens/rateus/Popup_Rateus.h"
#include "screens/rateus/Rateus.h"
#include "screens/win/State_Win.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/GameLaunch.h"
#include "support/NetworkSteps.h"
#include "support/ProgressSupport.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using namespace testing_support;

namespace {

class PlayingLoopTest : public ::testing::Test {
 protected:
  PlayingLoopTest() {
    network.ScriptLoads("house-rewarded", std::vector<FakeAdNetwork::Load>(20, FakeAdNetwork::Load::Fill));
  }

  void Boot() {
    ASSERT_TRUE(LaunchGame(app));
    Kel::Rateus::SetCurrent(5);  // rated already: no prompt comes over the home screen
    StepNetworked(app, 2.5f);
    ASSERT_NE(dynamic_cast<Kel::State_Main*>(Kel::Game::Instance()->CurrentState()), nullptr);
    app.StepSeconds(1.1f);
  }
  int Sent(const std::string& call) const {
    return static_cast<int>(std::count(analytics.calls.begin(), analytics.calls.end(), call));
  }
  // Playing screens in the scene, the live one and any still hiding.
  int PlayingScreens() const {
    const engine::Transform* canvas = app.Find("Game/Canvas")->transform;
    int count = 0;
    for (int i = 0; i < canvas->ChildCount(); ++i)
      if (canvas->GetChild(i)->gameObject->GetComponent<Kel::State_Playing>()) ++count;
    return count;
  }

  // The three ways back home from play, through the real screens.
  void HomeAfterALoss() {
    StartPlaying();
    Kel::PlayModel::stats.killObstacles = 3;  // below the revive offer
    Kel::PlayGround::GetHero()->Losing();
    app.StepSeconds(1.1f);
    ASSERT_TRUE(ui.ClickButton("Game/Canvas/Popup_Lose/Panel/Retry"));
    app.StepSeconds(1.1f);
  }
  void HomeFromThePause() {
    StartPlaying();
    ui.PressBack();
    app.StepSeconds(1.1f);
    ASSERT_TRUE(ui.ClickButton("Game/Canvas/Popup_Pause/Panel/Home"));
    app.StepSeconds(1.1f);
  }
  void HomeAfterAWin() {
    StartPlaying();
    Kel::PlayGround::GetHero()->Win();
    app.StepSeconds(4.5f);  // the finish shot, then the win screen
    ASSERT_NE(dynamic_cast<Kel::State_Win*>(Kel::Game::Instance()->CurrentState()), nullptr);
    ui.PressBack();      // the reward is paid
    app.StepSeconds(3);  // the gems fly into the balance, then home
  }
  void StartPlaying() {
    ASSERT_TRUE(ui.TapOn("Game/Canvas/State_Main/StartArea"));
    app.StepSeconds(1.1f);
    ASSERT_NE(dynamic_cast<Kel::State_Playing*>(Kel::Game::Instance()->CurrentState()), nullptr);
  }

  TestApp app;
  FakeAdNetwork network;
  FakeAnalytics analytics;
  // Holds on to the app, so it must be declared after it.
  UiDriver ui{app};
};

TEST_F(PlayingLoopTest, ALossBeforeTheThresholdGoesHomeThroughTheLosePopupOnTheSameLevel) {
  ASSERT_TRUE(LaunchGame(app));
  StepNetworked(app, 2.5f);
  Kel::Game* game = Kel::Game::Instance();
  ASSERT_NE(dynamic_cast<Kel::State_Main*>(game->CurrentState()), nullptr);
  const int level = Kel::Profile::Level();
  app.StepSeconds(1.1f);
  ASSERT_TRUE(ui.PressOn("Game/Canvas/State_Main/StartArea"));
  ASSERT_TRUE(ui.ReleaseOn("Game/Canvas/State_Main/StartArea"));
  ASSERT_NE(dynamic_cast<Kel::State_Playing*>(game->CurrentState()), nullptr);
  app.StepSeconds(1.1f);

  Kel::PlayModel::stats.killObstacles = 3;
  Kel::PlayGround::GetHero()->Losing();
  app.Step();
  app.StepSeconds(Kel::State_Playing::kLoseBeatSeconds);  // the burst plays first
  ASSERT_NE(dynamic_cast<Kel::Popup_Lose*>(game->CurrentPopup()), nullptr);
  app.StepSeconds(1.1f);
  ASSERT_TRUE(ui.ClickButton("Game/Canvas/Popup_Lose/Panel/Retry"));
  app.StepSeconds(0.2f);
  EXPECT_NE(dynamic_cast<Kel::State_Main*>(game->CurrentState()), nullptr);
  EXPECT_EQ(game->PopupCount(), 0u);
  EXPECT_EQ(Kel::Profile::Level(), level);
  ASSERT_NE(Kel::PlayGround::GetHero(), nullptr);
  EXPECT_EQ(Kel::PlayGround::GetHero()->State(), Kel::Hero::StateMode::Ready)
      << "the level stands ready again";
}

TEST_F(PlayingLoopTest, ASecondPressWhileTheHomeScreenHidesDoesNotStartTheLevelAgain) {
  Boot();
  const std::string start = "progression start Levels 0 " + std::to_string(Kel::Profile::Level()) + " 0";
  // The home screen takes half a second to leave; a second finger comes down at any moment of it.
  for (const float after : {0.02f, 0.2f, 0.45f}) {
    SCOPED_TRACE(after);
    analytics.calls.clear();
    ASSERT_TRUE(ui.PressOn("Game/Canvas/State_Main/StartArea"));
    const glm::vec2 point = UiDriver::ScreenCenterOf(app.Find("Game/Canvas/State_Main/StartArea"));
    ui.ReleaseAt(point);
    app.StepSeconds(after);
    ui.TapAt(point);  // a held finger would play the short first level through
    app.StepSeconds(1.1f);
    EXPECT_EQ(Sent(start), 1) << "one press, one start";
    EXPECT_EQ(PlayingScreens(), 1);
    EXPECT_EQ(Kel::Game::Instance()->TypeStack().size(), 2u);
    // Home through the pause, for the next press.
    ui.PressBack();
    app.StepSeconds(1.1f);
    ASSERT_TRUE(ui.ClickButton("Game/Canvas/Popup_Pause/Panel/Home"));
    app.StepSeconds(1.1f);
    ASSERT_NE(dynamic_cast<Kel::State_Main*>(Kel::Game::Instance()->CurrentState()), nullptr);
  }
}

TEST_F(PlayingLoopTest, OnlyAWonAndRewardedLevelMakesThePlayerHappierAndNoPromptFollowsALoss) {
  Boot();
  Kel::Rateus::SetCurrent(0);  // never rated
  enum class Way { Loss, Pause, Win };
  struct Return {
    Way way;
    int joy;  // after the return
    bool prompted;
  };
  const Return returns[] = {
      {Way::Loss, 0, false}, {Way::Pause, 0, false}, {Way::Loss, 0, false}, {Way::Win, 1, false},
      {Way::Loss, 1, false}, {Way::Pause, 1, false}, {Way::Win, -2, true},
  };
  int i = 0;
  for (const Return& r : returns) {
    SCOPED_TRACE("return " + std::to_string(++i));
    switch (r.way) {
      case Way::Loss:
        HomeAfterALoss();
        break;
      case Way::Pause:
        HomeFromThePause();
        break;
      case Way::Win:
        HomeAfterAWin();
        break;
    }
    ASSERT_NE(dynamic_cast<Kel::State_Main*>(Kel::Game::Instance()->CurrentState()), nullptr);
    EXPECT_EQ(Kel::Rateus::Joy(), r.joy);
    const bool prompt = dynamic_cast<Kel::Popup_Rateus*>(Kel::Game::Instance()->CurrentPopup()) != nullptr;
    ASSERT_EQ(prompt, r.prompted);
  }
}

}  // namespace
