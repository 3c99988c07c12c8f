// Every analytics and attribution event of the game loop, with the values the shipped configuration
// gives it, in one table: a player's run through the real screens (adverts from a scripted network, the
// analytics service and the Java bridge recorded on one timeline), one row per occasion, each with the
// events it must send in order and those it must not send.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/boot/KelGame.h"
#include "screens/main/State_Main.h"
#include "screens/rateus/Rateus.h"
#include "services/KelAnalytics.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/GameLaunch.h"
#include "support/NetworkSteps.h"
#include "support/ProgressSupport.h"
#include "support/RecordingJavaBridge.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using namespace testing_support;
using Load = FakeAdNetwork::Load;
using Notice = FakeAdNetwork::Notice;

namespace game_events {

constexpr const char* kGameCanvas = "Game/Canvas/";
constexpr const char* kMetrixCall = "static ir.metrix.sdk.MetrixBridge newEvent ";

struct Occasion {
  const char* name;
  std::function<void()> act;
  std::vector<std::string> sent;     // in this order, other events may come between
  std::vector<std::string> notSent;  // not at all
};

class GameEventsTest : public ::testing::Test {
 protected:
  GameEventsTest() {
    analytics.timeline = &timeline;
    bridge.timeline = &timeline;
    for (const char* zone : {"house-banner", "house-rewarded"})
      network.ScriptLoads(zone, std::vector<Load>(40, Load::Fill));
    // The interstitials of start-up and of the lose popup's advert fill; the one asked for after the win
    // screen's advert is held, for the test to fail.
    network.ScriptLoads("house-interstitial", std::vector<Load>(2, Load::Fill));
  }

  // The timeline's events: analytics calls as they are, attribution events as "metrix <name>".
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& call : timeline) {
      if (call.rfind(kMetrixCall, 0) == 0)
        events.push_back("metrix " + call.substr(std::string(kMetrixCall).size()));
      else if (call.rfind("static ", 0) != 0 && call.rfind("class ", 0) != 0)
        events.push_back(call);
    }
    return events;
  }
  void Press(const std::string& path) { ASSERT_TRUE(ui.ClickButton(kGameCanvas + path)) << path; }
  void Pass(float seconds) { StepNetworked(app, seconds); }
  Kel::Hero& Hero() { return *Kel::PlayGround::GetHero(); }
  void StartPlaying() {
    ASSERT_TRUE(ui.PressOn(std::string(kGameCanvas) + "State_Main/StartArea"));
    ui.ReleaseAt({10, 10});
    Pass(1.2f);
  }
  // The hero starts losing late in the level: the revive is offered.
  void LoseLate() {
    Kel::PlayModel::stats.killObstacles = 20;
    Hero().Losing();
    Pass(1.2f);
  }

  std::vector<std::string> timeline;
  TestApp app;
  FakeAdNetwork network;
  FakeAnalytics analytics;
  RecordingJavaBridge bridge;
  UiDriver ui{app};
};

TEST_F(GameEventsTest, EachOccasionSendsItsEventsWithTheirFixedValues) {
  const Occasion occasions[] = {
      {"start-up: the service, its dimensions and the three zones loading",
       [&] {
         ASSERT_TRUE(LaunchGame(app));
         Kel::Rateus::SetCurrent(5);  // rated: no prompt comes between
         Pass(12);
       },
       {"initialize", "dimension2 Google", "dimension1 group_0", "ad request banner pelquin house-banner",
        "ad loaded banner pelquin house-banner", "metrix adld", "metrix adldu",
        "ad request rewardedVideo pelquin house-rewarded", "ad loaded rewardedVideo pelquin house-rewarded",
        "metrix adld", "metrix adldu", "ad request interstitial pelquin house-interstitial",
        "ad loaded interstitial pelquin house-interstitial", "metrix adld", "metrix adldu"},
       // A new player (level 1) sees no banner.
       {"ad show banner pelquin main-banner", "metrix bnshw"}},
      {"the home screen from the fifth level on shows its banner",
       [&] {
         Kel::Profile::SetLevel(5);  // the game's "Level 6"
         (void)Kel::Game::Instance()->OpenState<Kel::State_Main>(true);
         Pass(1.5f);
       },
       {"ad show banner pelquin main-banner", "metrix bnshw", "metrix bnshwu"},
       {}},
      {"play starts: the level by its index, season 0, and the playing banner",
       [&] {
         Pass(3);  // the banner shown at home is loaded again
         StartPlaying();
       },
       {"progression start Levels 0 5 0", "ad show banner pelquin playing-banner", "metrix bnshw",
        "metrix bnshwu"},
       {}},
      {"a watched revive advert",
       [&] {
         network.ScriptShow("house-rewarded", {Notice::Opened, Notice::Rewarded, Notice::Closed});
         LoseLate();
         Press("Popup_Prelose/Offer/Revive");
         Pass(1.2f);
       },
       {"ad show rewardedVideo pelquin prelose", "metrix adshw", "metrix adshwu",
        "ad rewardReceived rewardedVideo pelquin prelose", "metrix adcls", "metrix adclsu"},
       {"progression fail Levels 0 5 0"}},
      {"a declined revive ends the attempt as a failure",
       [&] {
         Press("Popup_Prelose/Ready/Continue");
         Pass(1.2f);
         LoseLate();
         Press("Popup_Prelose/Offer/Skip");
         Pass(1.2f);
       },
       {"progression fail Levels 0 5 0"},
       {"ad show rewardedVideo pelquin prelose", "progression complete Levels 0 5 0"}},
      {"the lose popup's interstitial, closed without reward",
       [&] {
         network.ScriptShow("house-interstitial", {Notice::Opened, Notice::Closed});
         Press("Popup_Lose/Panel/Retry");
         Pass(1.5f);
       },
       {"ad show interstitial pelquin lose-interst", "metrix adshw", "metrix adshwu", "metrix adcls",
        "metrix adclsu"},
       {"ad rewardReceived rewardedVideo pelquin lose-interst"}},
      {"a win: the level completed with score 0, attribution of the fifth win",
       [&] {
         Pass(3);  // the interstitial zone loads again
         StartPlaying();
         Kel::PlayModel::result = {};
         Kel::PlayModel::result.gems = 10;
         Kel::PlayModel::result.keys = 1;
         Kel::PlayModel::stats.grabGems = 2;
         network.ScriptShow("house-interstitial", {Notice::Opened, Notice::Closed});
         Hero().Win();
         Pass(4.5f);  // the finish shot, then the screen and its interstitial
       },
       {"progression complete Levels 0 5 0", "metrix lvl5", "metrix lvl5u",
        "ad show interstitial pelquin win-interst", "metrix adshw", "metrix adshwu", "metrix adcls",
        "metrix adclsu"},
       {"progression fail Levels 0 5 0"}},
      {"the claim: three times the gems for a watched advert",
       [&] {
         network.ScriptShow("house-rewarded", {Notice::Opened, Notice::Rewarded, Notice::Closed});
         Press("State_Win/Buttons/Claim");
         Pass(1.2f);
       },
       {"ad show rewardedVideo pelquin win-claim", "metrix adshw", "metrix adshwu",
        "ad rewardReceived rewardedVideo pelquin win-claim", "metrix adcls", "metrix adclsu",
        "resource source gem 36 ad win-claim"},
       {}},
      {"leaving the win screen pays the keys and the gems",
       [&] {
         Press("State_Win/Buttons/Next");
         Pass(3);
       },
       {"resource source key 1 win win", "resource source gem 36 win win"},
       {}},
      {"a zone whose load fails while the device is online",
       [&] {
         ASSERT_TRUE(network.AnswerLoad("house-interstitial", false, "no fill"));
         Pass(0.5f);
       },
       {"ad failedShow interstitial pelquin house-interstitial", "metrix adna", "metrix adnau"},
       {}},
  };
  for (const Occasion& occasion : occasions) {
    SCOPED_TRACE(occasion.name);
    timeline.clear();
    occasion.act();
    if (HasFatalFailure()) return;
    const std::vector<std::string> events = Events();
    auto from = events.begin();
    for (const std::string& event : occasion.sent) {
      const auto found = std::find(from, events.end(), event);
      if (found == events.end()) {
        ADD_FAILURE() << "'" << event << "' was not sent (after the ones before it); sent:\n"
                      << ::testing::PrintToString(events);
        break;
      }
      from = found + 1;
    }
    for (const std::string& event : occasion.notSent)
      EXPECT_EQ(std::count(events.begin(), events.end(), event), 0) << "'" << event << "' was sent";
  }
}

}  // namespace game_events
