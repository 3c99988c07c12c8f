// The playing screen and its popups in the harness, over a real level on the playground: a loss early
// in the level shows the lose popup, a later one the revive offer, which ends in a loss when its
// countdown runs out, on the back key or on "no", goes on counting after a failed advert and revives
// the hero immortal after a watched one; the pause freezes the game and going home restores the time
// scale; the HUD follows the level's progress and the combo, and its gem pill holds any balance.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/GameManager.h"
#include "gameplay/Hero.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/storage/Files.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "screens/playing/Popup_Lose.h"
#include "screens/playing/Popup_Pause.h"
#include "screens/playing/Popup_Prelose.h"
#include "screens/playing/State_Playing.h"
#include "services/KelAd.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/PlaySupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/TestScreens.h"
#include "support/UiDriver.h"

using Kel::Hero;
using Kel::PlayGround;
using Kel::PlayModel;
using Kel::Popup_Lose;
using Kel::Popup_Pause;
using Kel::Popup_Prelose;
using Kel::State_Playing;
using namespace testing_support;
using Load = FakeAdNetwork::Load;
using Notice = FakeAdNetwork::Notice;

namespace {

constexpr const char* kCanvas = "Game/Canvas/";

Kel::KelAdZone ZoneWithId(std::string id) {
  Kel::KelAdZone zone;
  zone.zoneGoogle = std::move(id);
  return zone;
}

// A level on the playground under a stand-in home state, the playing screen opened over it as the home
// screen opens it, with the home screen's end-of-attempt handlers: a loss opens the lose popup, whose
// close leaves the playing screen; a win leaves at once. Adverts come from a scripted network whose
// rewarded zone is loaded.
class PlayingTest : public ::testing::Test {
 protected:
  PlayingTest() : app(TestApp::Options{overlay.Folder()}) {}

  void SetUp() override {
    ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/PlayingTest"));
    network.ScriptLoads("rv", {Load::Fill, Load::Fill, Load::Fill});
    Kel::KelAd::Initialize(ZoneWithId("b"), ZoneWithId("rv"), ZoneWithId("int"));
    ASSERT_NE(Manager().OpenState<State_Alpha>(false), nullptr);
    PlayModel::Reset();
    PlayModel::level.index = 1;  // the second level
    PlayModel::level.name = "Level 2";
    PlayModel::level.SetColors(Kel::KelFactory::Levels::LevelsColor::Get(1));
    PlayGround::Instance()->Load();
    PlayModel::onLosed = [this](std::function<void()> exitPlaying) {
      ++losses;
      if (auto* lose = Manager().OpenPopup<Popup_Lose>()) lose->Setup(exitPlaying);
    };
    PlayModel::onWin = [this](std::function<void()> exitPlaying) {
      ++wins;
      fillAtWin = Fill();
      exitPlaying();
    };
    playing = Manager().OpenState<State_Playing>(false);
    ASSERT_NE(playing, nullptr);
    app.StepSeconds(1.2f);  // the HUD has come in; the rewarded zone has loaded
  }

  static Brimel::GameManager& Manager() { return *Brimel::GameManager::Game(); }
  static Hero* GetHero() { return PlayGround::GetHero(); }
  template <class T>
  static T* Popup() {
    return dynamic_cast<T*>(Manager().CurrentPopup());
  }
  float Fill() const {
    const engine::GameObject* fill = app.Find(std::string(kCanvas) + "State_Playing/Top/Progress/Track/Fill");
    return fill ? fill->GetComponent<engine::Image>()->fillAmount : -1;
  }
  // The hero starts losing with `broken` obstacles broken in the attempt, and the beat after the burst
  // passes.
  void LoseWith(int broken) {
    PlayModel::stats.killObstacles = broken;
    GetHero()->Losing();
    app.Step();
    app.StepSeconds(State_Playing::kLoseBeatSeconds);
  }
  // Opens the revive offer and lets it come in.
  Popup_Prelose* Offer() {
    LoseWith(KelConfigGameplayThreshold());
    app.StepSeconds(1.1f);
    return Popup<Popup_Prelose>();
  }
  static int KelConfigGameplayThreshold() { return Kel::KelConfig::Gameplay()->minObstaclePrelose; }
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(analytics.calls.begin(), analytics.calls.end(), call));
  }

  ResourceOverlay overlay{"playing"};
  TestApp app;
  FakeAdNetwork network;
  FakeAnalytics analytics;
  UiDriver ui{app};
  State_Playing* playing = nullptr;
  int losses = 0;
  int wins = 0;
  float fillAtWin = -1;
};

TEST_F(PlayingTest, StartingReportsTheLevelShowsItsNumbersAndHandsTheFingerToTheHero) {
  EXPECT_EQ(Count("progression start Levels 0 1 0"), 1);
  EXPECT_EQ(app.Find(std::string(kCanvas) + "State_Playing/Top/Progress/Current/Number")
                ->GetComponent<engine::Text>()
                ->text,
            "2");
  EXPECT_EQ(app.Find(std::string(kCanvas) + "State_Playing/Top/Progress/Next/Number")
                ->GetComponent<engine::Text>()
                ->text,
            "3");
  EXPECT_EQ(Fill(), 0);
  EXPECT_EQ(GetHero()->State(), Hero::StateMode::Idle);
  ui.PressAt({360, 500});
  app.Step(3);
  EXPECT_EQ(GetHero()->State(), Hero::StateMode::Moving);
}

// The window loses focus while the button is down (another window takes it): the release goes to that
// window, so the game lifts the finger itself and the ball stops pressing when the game comes back.
TEST_F(PlayingTest, AFingerDownWhenTheGameGoesAwayIsLiftedAndTheBallStopsPressing) {
  ui.PressAt({360, 500});
  app.Step(3);
  ASSERT_EQ(GetHero()->State(), Hero::StateMode::Moving);
  app.GetEngine().SetPaused(true);
  app.GetEngine().SetPaused(false);
  app.Step(3);
  EXPECT_NE(GetHero()->State(), Hero::StateMode::Moving);
  const int broken = PlayModel::stats.killObstacles;
  app.StepSeconds(2);
  EXPECT_EQ(PlayModel::stats.killObstacles, broken) << "nothing is smashed without a finger";
}

TEST_F(PlayingTest, AFingerOnThePauseButtonDoesNotPressTheBall) {
  const std::string pause = std::string(kCanvas) + "State_Playing/Top/Pause";
  ASSERT_TRUE(ui.PressOn(pause));
  app.Step(5);
  EXPECT_EQ(GetHero()->State(), Hero::StateMode::Idle);
  ASSERT_TRUE(ui.ReleaseOn(pause));
  EXPECT_NE(Popup<Popup_Pause>(), nullptr);
}

// Below the threshold a loss is final; from it on the revive offer comes first.
struct LossCase {
  int belowThreshold;  // obstacles broken, counted from the threshold down
  bool offer;
};

class PlayingLossTest : public PlayingTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(PlayingLossTest, ALossShowsTheLosePopupBeforeTheThresholdAndTheReviveOfferFromIt) {
  const LossCase c = GetParam();
  ASSERT_EQ(KelConfigGameplayThreshold(), 15);
  // The burst plays on its own for a beat: no popup covers it, nothing is reported yet.
  PlayModel::stats.killObstacles = KelConfigGameplayThreshold() - c.belowThreshold;
  GetHero()->Losing();
  app.StepSeconds(State_Playing::kLoseBeatSeconds - 0.1f);
  EXPECT_EQ(Manager().CurrentPopup(), nullptr);
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(Count("progression fail Levels 0 1 0"), 0);
  app.StepSeconds(0.15f);
  EXPECT_EQ(Popup<Popup_Prelose>() != nullptr, c.offer);
  EXPECT_EQ(Popup<Popup_Lose>() != nullptr, !c.offer);
  EXPECT_EQ(losses, c.offer ? 0 : 1);
  EXPECT_EQ(Count("progression fail Levels 0 1 0"), c.offer ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Broken, PlayingLossTest,
                         ::testing::Values(LossCase{15, false}, LossCase{1, false}, LossCase{0, true},
                                           LossCase{-10, true}));

// Each way of letting the offer go ends the attempt as one loss.
enum class OfferEnd { CountdownRunsOut, BackKey, NoThanks };

class PlayingOfferEndTest : public PlayingTest, public ::testing::WithParamInterface<OfferEnd> {};

TEST_P(PlayingOfferEndTest, TheReviveOfferEndsInALoss) {
  Popup_Prelose* offer = Offer();
  ASSERT_NE(offer, nullptr);
  const float length = static_cast<float>(Kel::KelAd::Place(&Kel::Config::AdPlaces::prelose)->reward);
  switch (GetParam()) {
    case OfferEnd::CountdownRunsOut:
      app.StepSeconds(length - 1.6f);
      EXPECT_NE(Popup<Popup_Prelose>(), nullptr) << "the offer still stands before its time is up";
      app.StepSeconds(0.6f);
      break;
    case OfferEnd::BackKey:
      ui.PressBack();
      break;
    case OfferEnd::NoThanks:
      ui.ClickButton(std::string(kCanvas) + "Popup_Prelose/Offer/Skip");
      break;
  }
  app.Step();
  EXPECT_EQ(Popup<Popup_Prelose>(), nullptr);
  EXPECT_NE(Popup<Popup_Lose>(), nullptr);
  EXPECT_EQ(GetHero()->State(), Hero::StateMode::Losed);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(Count("progression fail Levels 0 1 0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PlayingOfferEndTest,
                         ::testing::Values(OfferEnd::CountdownRunsOut, OfferEnd::BackKey,
                                           OfferEnd::NoThanks));

TEST_F(PlayingTest, TheCountdownRunsOnRealTimeAndGoesOnFromWhereItStoppedAfterAFailedAdvert) {
  Popup_Prelose* offer = Offer();
  ASSERT_NE(offer, nullptr);
  engine::Time::SetTimeScale(0.25f);  // a slowed game does not slow the offer
  app.StepSeconds(1);
  const float left = offer->timer;
  EXPECT_NEAR(left, 5 - 1.1f - 1, 0.05f);
  network.ScriptShow("rv", {Notice::Error});
  ASSERT_TRUE(ui.ClickButton(std::string(kCanvas) + "Popup_Prelose/Offer/Revive"));
  EXPECT_NEAR(offer->timer, left, 0.05f) << "the advert's turn does not count";
  EXPECT_TRUE(offer->IsEnabled());
  EXPECT_TRUE(offer->adButton->interactable);
  app.StepSeconds(1);
  EXPECT_NEAR(offer->timer, left - 1 - 2.0f / 60, 0.05f);
  EXPECT_EQ(Popup<Popup_Prelose>(), offer);
  EXPECT_EQ(GetHero()->State(), Hero::StateMode::Losing);
  EXPECT_EQ(losses, 0);
}

TEST_F(PlayingTest, AWatchedAdvertRevivesTheHeroImmortalAndTheReadyPanelPlaysOn) {
  Popup_Prelose* offer = Offer();
  ASSERT_NE(offer, nullptr);
  network.ScriptShow("rv", {Notice::Opened, Notice::Rewarded, Notice::Closed});
  ASSERT_TRUE(ui.ClickButton(std::string(kCanvas) + "Popup_Prelose/Offer/Revive"));
  EXPECT_EQ(GetHero()->State(), Hero::StateMode::Ready);
  app.StepSeconds(10);
  EXPECT_EQ(Popup<Popup_Prelose>(), offer) << "the countdown is over once the revive is granted";
  EXPECT_TRUE(app.Find(std::string(kCanvas) + "Popup_Prelose/Ready")->ActiveInHierarchy());
  ASSERT_TRUE(ui.ClickButton(std::string(kCanvas) + "Popup_Prelose/Ready/Continue"));
  EXPECT_EQ(Popup<Popup_Prelose>(), nullptr);
  EXPECT_TRUE(GetHero()->CanMove()) << "the hero plays on";
  EXPECT_TRUE(PlayModel::stats.isImortal);
  EXPECT_NEAR(PlayModel::stats.combo, static_cast<float>(Kel::KelConfig::Combo()->count), 0.2f)
      << "a full combo, a tap's time drained";
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(Count("progression fail Levels 0 1 0"), 0);
  // The revived hero that loses again is offered again.
  LoseWith(PlayModel::stats.killObstacles + KelConfigGameplayThreshold());
  EXPECT_NE(Popup<Popup_Prelose>(), nullptr);
}

TEST_F(PlayingTest, ThePauseFreezesTheGameResumeGoesOnAndHomeLeavesWithTheTimeScaleBackAtOne) {
  ASSERT_TRUE(ui.ClickButton(std::string(kCanvas) + "State_Playing/Top/Pause"));
  ASSERT_NE(Popup<Popup_Pause>(), nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  const double gameTime = engine::Time::TimeSinceStart();
  ui.PressAt({360, 300});  // a finger on the game under the popup presses nothing
  app.StepSeconds(1.2f);
  ui.ReleaseAt({360, 300});
  EXPECT_EQ(engine::Time::TimeSinceStart(), gameTime);
  ASSERT_TRUE(ui.ClickButton(std::string(kCanvas) + "Popup_Pause/Panel/Resume"));
  EXPECT_EQ(Popup<Popup_Pause>(), nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(Manager().CurrentState(), playing);

  ui.PressBack();  // the back key pauses too
  ASSERT_NE(Popup<Popup_Pause>(), nullptr);
  app.StepSeconds(1.1f);
  ui.PressBack();  // and on the pause it resumes
  EXPECT_EQ(Popup<Popup_Pause>(), nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 1);

  app.StepSeconds(1);  // the closed popup has gone
  ui.PressBack();
  app.StepSeconds(1.1f);
  ASSERT_TRUE(ui.ClickButton(std::string(kCanvas) + "Popup_Pause/Panel/Home"));
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_NE(dynamic_cast<State_Alpha*>(Manager().CurrentState()), nullptr);
  EXPECT_EQ(losses + wins, 0);
  EXPECT_EQ(Count("progression fail Levels 0 1 0") + Count("progression complete Levels 0 1 0"), 0)
      << "going home reports no end of the level";
}

TEST_F(PlayingTest, TheLosePopupShowsHowFarDownTheTowerTheAttemptGot) {
  const int total = PlayModel::stats.totalObstaclesCount;
  ASSERT_GE(total, 4);
  struct Case {
    int broken;
    float fill;
  };
  for (const Case& c :
       {Case{0, 0.0f}, Case{total / 2, static_cast<float>(total / 2) / total}, Case{total + 3, 1.0f}}) {
    SCOPED_TRACE(c.broken);
    PlayModel::stats.killObstacles = c.broken;
    auto* lose = Manager().OpenPopup<Popup_Lose>();
    ASSERT_NE(lose, nullptr);
    app.Step(2);
    ASSERT_NE(lose->progressFill.Get(), nullptr);
    EXPECT_FLOAT_EQ(lose->progressFill->fillAmount, c.fill);
    EXPECT_EQ(lose->progressLabel->text, std::to_string(static_cast<int>(std::lround(c.fill * 100))) + "%");
    Manager().ClosePopup(true);
    app.StepSeconds(1.1f);
  }
}

TEST_F(PlayingTest, TheLosePopupsButtonLeavesThePlayingScreenAndShowsTheLossInterstitial) {
  network.ScriptLoads("int", {Load::Fill});
  network.ScriptShow("int", {Notice::Opened, Notice::Closed});
  app.StepSeconds(3);  // the interstitial zone has loaded
  LoseWith(0);
  ASSERT_NE(Popup<Popup_Lose>(), nullptr);
  app.StepSeconds(1.1f);
  ASSERT_TRUE(ui.ClickButton(std::string(kCanvas) + "Popup_Lose/Panel/Retry"));
  EXPECT_EQ(Popup<Popup_Lose>(), nullptr);
  EXPECT_NE(dynamic_cast<State_Alpha*>(Manager().CurrentState()), nullptr);
  EXPECT_EQ(std::count(network.calls.begin(), network.calls.end(), "showAd int"), 1);
  ui.PressBack();  // a second answer changes nothing
  EXPECT_EQ(std::count(network.calls.begin(), network.calls.end(), "showAd int"), 1);
}

TEST_F(PlayingTest, TheProgressBarAndTheComboBarFollowThePlay) {
  // The shipped configuration with combos from the first level on: the shipped one starts them later.
  engine::Json data = engine::Json::parse(
      *engine::Files::ReadText(testing_support::RealResources() + "/Configs/KelConfig.json"))["dynamicData"];
  data["combo"][0]["minLevel"] = 0;
  ASSERT_TRUE(Kel::KelConfig::SetData(data.dump()));
  testing_support::MakeEveryPieceBreakable();
  const std::string combo = std::string(kCanvas) + "State_Playing/Combo/Panel";
  const engine::GameObject* panel = app.Find(combo);
  const engine::Image* bar = app.Find(combo + "/Track/Fill")->GetComponent<engine::Image>();
  EXPECT_FALSE(panel->ActiveSelf()) << "no combo, no combo bar";
  const float total = static_cast<float>(PlayModel::stats.totalObstaclesCount);
  ASSERT_GT(total, 2);
  ui.PressAt({360, 500});
  while (PlayModel::stats.killObstacles == 0 && engine::Time::FrameCount() < 3000) app.Step(1, 0.02f);
  ui.ReleaseAt({360, 500});
  app.StepSeconds(0.1f, 0.02f);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_NEAR(bar->fillAmount, PlayModel::stats.combo / Kel::KelConfig::Combo()->count, 0.05f);
  EXPECT_FLOAT_EQ(Fill(), PlayModel::stats.killObstacles / total);
  ui.PressAt({360, 500});
  float fullest = 0;
  for (int frame = 0; frame < 3000 && PlayModel::stats.killObstacles < total; ++frame) {
    app.Step(1, 0.02f);
    fullest = std::max(fullest, Fill());
  }
  ui.ReleaseAt({360, 500});
  EXPECT_FLOAT_EQ(fullest, 1.0f) << "full once the last regular obstacle has gone";
  app.StepSeconds(2, 0.02f);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Count("progression complete Levels 0 1 0"), 1);
}

TEST_F(PlayingTest, AnyBalanceStaysWholeOnOneLineInsideTheGemPill) {
  const engine::GameObject* count = app.Find(std::string(kCanvas) + "State_Playing/Top/Gems/Count");
  ASSERT_NE(count, nullptr);
  const auto* label = count->GetComponent<engine::Text>();
  for (const int balance : {7, 1234, 99999, 123456, 9876543}) {
    SCOPED_TRACE(balance);
    Kel::Profile::SpendGems(Kel::Profile::Gems());
    Kel::Profile::EarnGems(balance);
    app.StepSeconds(1.5f);  // the pill counts up or down to a new balance in a second
    EXPECT_EQ(label->text, std::to_string(balance));
    EXPECT_EQ(label->Layout().lines.size(), 1u) << "a wrapped balance loses its last digits";
    EXPECT_LE(label->PreferredWidth(), label->GetRectTransform()->GetRect().width + 0.5f);
    EXPECT_GE(label->FittedFontSize(), 18) << "still readable";
  }
}

// The combo view against the counters: shown with a combo, the immortal colour, the warning that the
// immortal combo runs out.
TEST_F(PlayingTest, TheComboViewShowsTheImmortalColourAndTheRunningOutWarning) {
  struct Case {
    float fraction;
    bool immortal;
    bool shown, warning;
  };
  const float count = static_cast<float>(Kel::KelConfig::Combo()->count);
  const std::string path = std::string(kCanvas) + "State_Playing/Combo/Panel";
  for (const Case c : {Case{0, false, false, false}, Case{0.5f, false, true, false},
                       Case{0.5f, true, true, false}, Case{0.1f, true, true, true}}) {
    SCOPED_TRACE(c.fraction * 10 + c.immortal);
    PlayModel::stats.combo = c.fraction * count;
    PlayModel::stats.isImortal = c.immortal;
    engine::Time::SetTimeScale(0.01f);  // the combo hardly drains while the view catches up
    app.StepSeconds(10, 0.1f);
    const engine::GameObject* panel = app.Find(path);
    EXPECT_EQ(panel->ActiveSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(app.Find(path + "/Hurry")->ActiveSelf(), c.warning);
    const engine::Image* bar = app.Find(path + "/Track/Fill")->GetComponent<engine::Image>();
    EXPECT_NEAR(bar->fillAmount, c.fraction, 0.05f);
    EXPECT_EQ(bar->color, c.immortal ? engine::Color::Hex(0xFFE066) : engine::Color::Hex(0xFF8A3D));
  }
}

}  // namespace
