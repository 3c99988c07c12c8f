// The real game from start-up: the home screen opens the playing screen, and a loss before the revive
// threshold goes back home through the lose popup with the same level standing ready.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/boot/KelGame.h"
#include "screens/main/State_Main.h"
#include "screens/playing/Popup_Lose.h"
#include "screens/playing/State_Playing.h"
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

  TestApp app;
  FakeAdNetwork network;
  FakeAnalytics analytics;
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

}  // namespace
