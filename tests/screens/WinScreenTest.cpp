// The win screen of the real game, reached as the playing screen reaches it (the home screen's win
// handler): the won level kept on disk at once, the claim offer and when it is made, the reward paid
// with and without a doubled (tripled) claim and kept on disk the moment it is paid, the analytics of
// the payment, the screen showing itself after the finish shot and going home.
#include <gtest/gtest.h>

#include <string>

#include "config/KelConfig.h"
#include "frame/GameManager.h"
#include "frame/PlayerPrefsEx.h"
#include "frame/UiResourceParticle.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/main/State_Main.h"
#include "screens/main/UiGemBalance.h"
#include "screens/rateus/Popup_Rateus.h"
#include "screens/rateus/Rateus.h"
#include "screens/views/UiKeysView.h"
#include "screens/win/State_Win.h"
#include "services/KelAnalytics.h"
#include "support/RecordingJavaBridge.h"
#include "support/ScreenFlow.h"

using Kel::Game;
using Kel::PlayModel;
using Kel::Profile;
using Kel::State_Win;
using namespace testing_support;
using Notice = FakeAdNetwork::Notice;

namespace {

class WinScreenTest : public ScreenFlow {
 protected:
  // The profile as it is on disk now.
  static Profile::Data Saved() { return Brimel::PlayerPrefsEx::GetObject(Profile::kKey, Profile::Data{}); }
  engine::GameObject* At(const std::string& path) { return app.Find(std::string(kWin) + "/" + path); }
  bool Shown(const std::string& path) {
    engine::GameObject* object = At(path);
    return object && object->ActiveInHierarchy();
  }
  engine::Button* ButtonAt(const std::string& path) { return At(path)->GetComponent<engine::Button>(); }
  // From a fresh home screen on `level` (counted from 0) with a rolled reward of `gems` gems and `keys`
  // keys, wins the level having collected `collected` more.
  void WinLevel(int level, int gems, int keys, int collected) {
    if (!booted) Boot();
    Profile::SetLevel(level);
    PlayModel::result = {};
    PlayModel::result.gems = gems;
    PlayModel::result.keys = keys;
    gemsBefore = Profile::Gems();
    keysBefore = Profile::Keys();
    WinWith(collected);
    ASSERT_NE(Win(), nullptr);
  }
  bool Sent(const std::string& call) {
    return std::find(analytics.calls.begin(), analytics.calls.end(), call) != analytics.calls.end();
  }

  int gemsBefore = 0, keysBefore = 0;
};

TEST_F(WinScreenTest, AWonLevelIsOnDiskBeforeTheWinScreenPaysAnything) {
  WinLevel(4, 10, 0, 5);
  EXPECT_EQ(Profile::Level(), 5);
  EXPECT_EQ(Saved().level, 5);            // a crash now does not take the level back
  EXPECT_EQ(Saved().gems, gemsBefore);    // the reward is not paid yet
  EXPECT_EQ(PlayModel::result.gems, 15);  // the collected gems joined the reward
  EXPECT_FALSE(exited);                   // the win screen replaces the playing screen itself
}

TEST_F(WinScreenTest, TheOfferNeedsGemsAndTheRewardedLevel) {
  const int minLevel = Kel::KelConfig::AdPlaces()->rewardedMinLevel;
  struct Case {
    int level;  // before the win, which advances it by one
    int gems;
    bool offered;
  };
  for (const Case c :
       {Case{minLevel - 1, 10, true}, Case{minLevel - 2, 10, false}, Case{minLevel + 3, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.gems));
    WinLevel(c.level, c.gems, 0, 0);
    EXPECT_EQ(Win()->Offered(), c.offered);
    EXPECT_EQ(Shown("Buttons/Claim"), c.offered);
    EXPECT_EQ(Shown("Buttons/No"), c.offered);
    EXPECT_EQ(Shown("Buttons/Next"), !c.offered);
    EXPECT_EQ(Shown("Reward"), c.gems > 0);
    if (c.offered) {
      EXPECT_EQ(At("Buttons/Claim/Label")->GetComponent<engine::Text>()->text, "CLAIM x3");
    }
    Game::Instance()->OpenState<Kel::State_Main>(true);
    Pass(1.2f);
  }
}

TEST_F(WinScreenTest, TheScreenShowsItselfAfterTheFinishShot) {
  WinLevel(5, 10, 0, 0);
  const auto alpha = [&] { return At("Reward")->GetComponent<engine::CanvasGroup>()->alpha; };
  Pass(State_Win::kShotSeconds - 0.1f);
  EXPECT_EQ(alpha(), 0);
  Pass(1.2f);
  EXPECT_GT(alpha(), 0.9f);
}

TEST_F(WinScreenTest, LeavingPaysTheRewardOnceKeepsItOnDiskAndGoesHome) {
  struct Case {
    const char* name;
    std::vector<Notice> advert;  // the claim's advert, or none for no claim
    const char* leave;           // the button that leaves
    int paid;                    // gems, of a reward of 10 + 2 collected
  };
  const Case cases[] = {
      {"declined", {}, "Buttons/No", 12},
      {"claimed", {Notice::Opened, Notice::Rewarded, Notice::Closed}, "Buttons/Next", 36},
      {"advert failed", {Notice::Error}, "Buttons/No", 12},
      {"advert closed early", {Notice::Opened, Notice::Closed}, "Buttons/No", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analytics.calls.clear();
    WinLevel(6, 10, 1, 2);
    Pass(State_Win::kShotSeconds + 1.1f);
    ASSERT_TRUE(Win()->Offered());
    if (!c.advert.empty()) {
      network.ScriptShow(kRewardedZone, c.advert);
      ASSERT_TRUE(ui.ClickButton(std::string(kWin) + "/Buttons/Claim"));
      Pass(0.1f);
      const bool rewarded = c.paid != 12;
      EXPECT_EQ(Shown("Buttons/Claim"), !rewarded);
      EXPECT_EQ(Shown("Buttons/Next"), rewarded);
      if (!rewarded) {
        EXPECT_TRUE(ButtonAt("Buttons/Claim")->IsInteractable());  // the player may try again
      }
      Pass(1.1f);
    }
    EXPECT_EQ(Saved().gems, gemsBefore);  // nothing paid before leaving
    ASSERT_TRUE(ui.ClickButton(std::string(kWin) + "/" + c.leave));
    EXPECT_EQ(Profile::Gems(), gemsBefore + c.paid);
    EXPECT_EQ(Profile::Keys(), keysBefore + 1);
    EXPECT_EQ(Saved().gems, gemsBefore + c.paid);  // kept the moment it is paid
    EXPECT_EQ(Saved().keys, keysBefore + 1);
    EXPECT_TRUE(Sent("resource source gem " + std::to_string(c.paid) + " win win"));
    EXPECT_TRUE(Sent("resource source key 1 win win"));
    EXPECT_EQ(Sent("resource source gem 36 ad win-claim"), c.paid == 36);
    ui.PressBack();  // a second leave pays nothing more
    EXPECT_EQ(Profile::Gems(), gemsBefore + c.paid);
    Pass(State_Win::kHomeDelay - 0.2f);
    EXPECT_NE(Win(), nullptr);  // the gems fly into the balance first
    Pass(0.4f);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Game::Instance()->TypeStack().size(), 1u);  // the playing screen is forgotten
    EXPECT_EQ(PlayModel::level.index, 7);
  }
}

TEST_F(WinScreenTest, TheRewardCountsUpWhenTheScreenShowsAndAgainToTheClaimedAmount) {
  WinLevel(6, 10, 0, 2);
  auto number = [this] { return At("Reward/Amount/Number")->GetComponent<engine::Text>()->text; };
  Pass(State_Win::kShotSeconds - 0.1f);
  EXPECT_FALSE(Shown("Reward/Amount"));  // nothing counts behind the finish shot
  Pass(0.2f);
  ASSERT_TRUE(Shown("Reward/Amount"));
  EXPECT_EQ(number(), "0");
  EXPECT_EQ(At("Reward/Amount/Plus")->GetComponent<engine::Text>()->text, "+");
  Pass(1.5f);  // a second's pause, then half of the second's count
  const int midway = std::stoi(number());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 12);
  Pass(0.7f);
  EXPECT_EQ(number(), "12");
  network.ScriptShow(kRewardedZone, {Notice::Opened, Notice::Rewarded, Notice::Closed});
  ASSERT_TRUE(ui.ClickButton(std::string(kWin) + "/Buttons/Claim"));
  Pass(1.5f);
  const int climbing = std::stoi(number());
  EXPECT_GT(climbing, 12);  // from the amount it showed, not from nothing
  EXPECT_LT(climbing, 36);
  Pass(0.7f);
  EXPECT_EQ(number(), "36");
}

TEST_F(WinScreenTest, WithoutGemsTheBackKeyPaysTheKeysAndGoesHomeAtOnce) {
  WinLevel(6, 0, 2, 0);
  EXPECT_FALSE(Shown("Reward"));
  ui.PressBack();
  EXPECT_EQ(Profile::Keys(), keysBefore + 2);
  EXPECT_EQ(Saved().keys, keysBefore + 2);
  EXPECT_TRUE(Sent("resource source gem 0 win win"));
  app.Step();
  EXPECT_NE(Main(), nullptr);
}

TEST_F(WinScreenTest, PaidGemsFlyIntoTheBalanceWhichEndsOnTheNewBalance) {
  WinLevel(6, 20, 0, 0);
  Pass(State_Win::kShotSeconds + 1.1f);
  auto* balance = At("TopBar/Gems")->GetComponent<Kel::UiGemBalance>();
  EXPECT_EQ(balance->Shown(), gemsBefore);
  ASSERT_TRUE(ui.ClickButton(std::string(kWin) + "/Buttons/No"));
  EXPECT_EQ(balance->Shown(), gemsBefore);  // the gems are still on their way
  Pass(0.8f);
  const int midway = balance->Shown();
  Pass(1.5f);
  EXPECT_EQ(balance->Shown(), gemsBefore + 20);
  EXPECT_LE(midway, gemsBefore + 20);
}

TEST_F(WinScreenTest, PaidKeysFlyIntoTheirSlotsWhichLightAsTheyLand) {
  Boot();
  Profile::EarnKeys(1 - Profile::Keys());  // one key held: the first slot lit
  WinLevel(6, 20, 2, 0);
  Pass(State_Win::kShotSeconds + 1.1f);
  auto* slots = At("TopBar/Keys")->GetComponent<Kel::UiKeysView>();
  ASSERT_NE(slots, nullptr);
  ASSERT_EQ(slots->keys.size(), 3u);
  ASSERT_EQ(slots->flights.size(), 3u);
  EXPECT_EQ(slots->Shown(), 1);
  ASSERT_TRUE(ui.ClickButton(std::string(kWin) + "/Buttons/No"));
  EXPECT_EQ(Profile::Keys(), 3);
  EXPECT_EQ(slots->Shown(), 1) << "the keys are still on their way";
  // Each key flies into the slot it lights: the second and the third.
  EXPECT_EQ(slots->flights[0]->quads.size(), 0u);
  EXPECT_EQ(slots->flights[1]->quads.size(), 1u);
  EXPECT_EQ(slots->flights[2]->quads.size(), 1u);
  const auto lit = [&] {
    int n = 0;
    for (const auto& slot : slots->keys) n += slot->color == engine::Color::White() ? 1 : 0;
    return n;
  };
  Pass(0.8f);
  EXPECT_EQ(lit(), 1);
  Pass(0.7f);  // past the flight's 1.3 s, before the screen goes home
  ASSERT_NE(Win(), nullptr);
  EXPECT_EQ(slots->Shown(), 3);
  EXPECT_EQ(lit(), 3);
  EXPECT_EQ(slots->flights[1]->quads.size() + slots->flights[2]->quads.size(), 0u);
}

TEST_F(WinScreenTest, TheFifthTenthTwentiethAndFiftiethWinsAreReportedToAttribution) {
  RecordingJavaBridge bridge;
  struct Case {
    int level;  // before the win
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {4, {}},  {5, {"lvl5", "lvl5u"}},    {6, {}}, {10, {"lvl10", "lvl10u"}}, {20, {"lvl20", "lvl20u"}},
      {49, {}}, {50, {"lvl50", "lvl50u"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    bridge.calls.clear();
    WinLevel(c.level, 0, 0, 0);
    static const std::string sent = "static ir.metrix.sdk.MetrixBridge newEvent ";
    std::vector<std::string> events;
    for (const std::string& call : bridge.calls)
      if (call.rfind(sent + "lvl", 0) == 0) events.push_back(call.substr(sent.size()));
    EXPECT_EQ(events, c.events);
    Game::Instance()->OpenState<Kel::State_Main>(true);
    Pass(1.2f);
  }
}

}  // namespace

namespace {

// Each return home with a reward adds one to the rate-us joy; the second asks for stars.
TEST_F(WinScreenTest, ReturnsHomeWithARewardBringOnTheRateUsPrompt) {
  Boot();
  Kel::Rateus::SetCurrent(0);  // never rated
  EXPECT_EQ(Kel::Rateus::Joy(), 0) << "the first home screen after start-up has no reward behind it";
  for (int win = 1; win <= 2; ++win) {
    SCOPED_TRACE(win);
    WinLevel(6, 0, 1, 0);
    ui.PressBack();  // no gems: the keys are paid and the game goes home at once
    app.Step();
    ASSERT_NE(Main(), nullptr);
  }
  EXPECT_EQ(Kel::Rateus::Joy(), -2);
  EXPECT_NE(dynamic_cast<Kel::Popup_Rateus*>(TopPopup()), nullptr);
}

}  // namespace
