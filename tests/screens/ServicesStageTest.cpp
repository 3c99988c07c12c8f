// The services' stage of the real start-up routine, over a scripted advert network and analytics
// service: where it runs in the boot order and that it runs once, the zones it starts requesting, the
// A/B group read from the remote values at start-up and at every later delivery (each saving the
// configuration), and a new player kept from interstitials and banners.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/main/State_Main.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"
#include "support/ConfigSupport.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/GameLaunch.h"
#include "support/NetworkSteps.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"

using Kel::Game;
using Kel::KelAd;
using Kel::KelConfig;
using Kel::KelGame;
using Kel::Profile;
using namespace testing_support;

namespace {

// One variant of the combo per A/B group, told apart by their counts.
constexpr const char* kThreeGroups = R"({"combo":[{"count":10},{"count":20},{"count":30}]})";

class ServicesStageTest : public ::testing::Test {
 protected:
  ServicesStageTest() : app(TestApp::Options{overlay.Folder()}) {}

  // Reach the game object only after this: before it, Game::Instance() would make a second one.
  void Launch() { ASSERT_TRUE(LaunchGame(app)); }
  // Past the two-second wait, in which the stage runs.
  void Boot() {
    Launch();
    StepNetworked(app, 2.5f);
  }
  // A saved configuration from an earlier run, with a variant per group.
  static void SavedThreeGroups() { ASSERT_TRUE(KelConfig::SetData(kThreeGroups)); }
  static std::string SavedCopy() { return Brimel::PlayerPrefsEx::GetString(KelConfig::DataKey(), ""); }
  // The saved copy is the dynamic data in force, written out.
  static void ExpectSavedCopyIsTheDataInForce() {
    const std::string saved = SavedCopy();
    EXPECT_FALSE(saved.empty());
    KelConfig::Save();
    EXPECT_EQ(SavedCopy(), saved);
  }
  bool Called(const std::string& call) const {
    return std::find(analytics.calls.begin(), analytics.calls.end(), call) != analytics.calls.end();
  }
  size_t LineIndex(const std::string& part) const {
    const auto found = std::find_if(log.lines.begin(), log.lines.end(),
                                    [&](const auto& l) { return l.second.find(part) != std::string::npos; });
    return static_cast<size_t>(found - log.lines.begin());
  }

  FakeDevice device;
  FakeAdNetwork network;
  FakeAnalytics analytics;
  ResourceOverlay overlay;
  TestApp app;
  LogRecorder log;
};

TEST_F(ServicesStageTest, ItRunsOnceAfterTheStartUpActionsAndBeforeTheMainStateOpens) {
  std::vector<std::string> seen;
  const auto wired = [] { return KelAd::bannerZone && Kel::KelAnalytics::ABTest::OnRecieved; };
  KelGame::AddOnLoaded(0, [&] {
    seen.push_back(wired() ? "action after the stage" : "action");
    engine::Log::Info("the start-up action ran");
  });
  Launch();
  Game::Instance()->OnOpenState.Add([&](Brimel::GameState* state) {
    if (dynamic_cast<Kel::State_Main*>(state)) seen.push_back(wired() ? "main after the stage" : "main");
  });
  StepNetworked(app, 1.9f);
  EXPECT_TRUE(network.calls.empty()) << "no advert is asked for before the stage";
  StepNetworked(app, 0.6f);
  EXPECT_EQ(seen, (std::vector<std::string>{"action", "main after the stage"}));
  // The steps in their order: adverts, notifications, the group.
  const size_t action = LineIndex("the start-up action ran");
  const size_t adverts = LineIndex("StartupWiring.Run: adverts reported to analytics, gated from level 4");
  const size_t notifications = LineIndex("StartupWiring.Run: notifications set up");
  const size_t group = LineIndex("StartupWiring.Run: A/B group 0");
  ASSERT_LT(group, log.lines.size());
  EXPECT_LT(action, adverts);
  EXPECT_LT(adverts, notifications);
  EXPECT_LT(notifications, group);

  // The configured zones are requested one a second, for the rest of the run; the stage never again.
  StepNetworked(app, 9);
  EXPECT_EQ(std::vector<std::string>(network.calls.begin(), network.calls.begin() + 3),
            (std::vector<std::string>{"showBanner house-banner 1 2 5", "requestRewardedVideo house-rewarded",
                                      "requestInterstitial house-interstitial"}));
  EXPECT_TRUE(Called("ad request banner pelquin house-banner"));
  EXPECT_EQ(log.CountExactly("StartupWiring.Run: A/B group 0"), 1u);
  const auto& roots = app.GetScene().Roots();
  EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                          [](engine::Transform* root) { return root->gameObject->name == "KelAd"; }),
            1);
}

TEST_F(ServicesStageTest, ReadyRemoteValuesSetTheGroupBeforeTheMainStateAndItIsKeptForTheNextLaunch) {
  SavedThreeGroups();
  analytics.values = {{"group", "2"}};
  analytics.ready = true;
  Launch();
  int countWhenMainOpened = 0;
  Game::Instance()->OnOpenState.Add([&](Brimel::GameState* state) {
    if (dynamic_cast<Kel::State_Main*>(state)) countWhenMainOpened = KelConfig::Combo()->count;
  });
  StepNetworked(app, 2.5f);
  EXPECT_EQ(KelConfig::Group(), 2);
  EXPECT_EQ(countWhenMainOpened, 30);
  EXPECT_TRUE(Called("dimension1 group_2"));
  EXPECT_TRUE(log.HasLine("KelAnalytics.RemoteConfig: group = 0 ~> 2"));
  ExpectSavedCopyIsTheDataInForce();

  // Next launch the analytics service has no values yet: the stored group stays, and is saved again.
  app.Restart();
  analytics.ready = false;
  analytics.calls.clear();
  Brimel::PlayerPrefsEx::SetString(KelConfig::DataKey(), "");
  Boot();
  EXPECT_EQ(KelConfig::Group(), 2);
  EXPECT_TRUE(Called("dimension1 group_2"));
  ExpectSavedCopyIsTheDataInForce();
}

TEST_F(ServicesStageTest, RemoteValuesThatArriveLaterChangeTheGroupUnderTheMainScreenAndSaveAgain) {
  SavedThreeGroups();
  Boot();
  ASSERT_NE(Game::Instance()->CurrentState(), nullptr);
  EXPECT_EQ(KelConfig::Group(), 0);
  EXPECT_TRUE(Called("dimension1 group_0"));
  ExpectSavedCopyIsTheDataInForce();  // saved even though the remote values were not ready

  struct Delivery {
    const char* group;
    int expectedGroup;
    const char* dimension;
    int count;  // of the group's variant
  };
  const Delivery deliveries[] = {
      {"2", 2, "dimension1 group_2", 30},
      {"abc", 2, "dimension1 group_2", 30},  // not a number: the stored group stays
      {"7", 7, "dimension1 group_3", 20},    // the dimension is clamped, the variant is 7 modulo 3
  };
  for (const Delivery& d : deliveries) {
    Brimel::PlayerPrefsEx::SetString(KelConfig::DataKey(), "");
    analytics.calls.clear();
    analytics.DeliverRemoteValues({{"group", d.group}});
    app.Step();
    EXPECT_EQ(KelConfig::Group(), d.expectedGroup) << d.group;
    EXPECT_EQ(analytics.calls, std::vector<std::string>{d.dimension}) << d.group;
    EXPECT_EQ(KelConfig::Combo()->count, d.count) << d.group;
    ExpectSavedCopyIsTheDataInForce();
  }
  EXPECT_NE(dynamic_cast<Kel::State_Main*>(Game::Instance()->CurrentState()), nullptr);
}

TEST_F(ServicesStageTest, ANewPlayerSeesNoInterstitialOrBannerBelowTheMinimumLevel) {
  for (const char* zone : {"house-banner", "house-rewarded", "house-interstitial"})
    network.ScriptLoads(zone, std::vector<FakeAdNetwork::Load>(10, FakeAdNetwork::Load::Fill));
  Boot();
  StepNetworked(app, 3);
  ASSERT_TRUE(KelAd::bannerZone->IsReady() && KelAd::rewaredZone->IsReady() &&
              KelAd::interstitialZone->IsReady());
  ASSERT_EQ(Profile::Level(), 0);
  using Places = Kel::Config::AdPlaces;
  std::vector<bool> answers;
  const auto answer = [&](bool rewarded) { answers.push_back(rewarded); };

  for (int level : {0, 3}) {
    Profile::SetLevel(level);
    network.calls.clear();
    answers.clear();
    KelAd::Show(KelAd::Place(&Places::winInterest), answer);
    KelAd::Show(KelAd::Place(&Places::mainBanner));
    EXPECT_TRUE(network.calls.empty()) << level;
    EXPECT_EQ(answers, std::vector<bool>{false}) << level;
  }
  network.ScriptShow("house-rewarded", {FakeAdNetwork::Notice::Opened, FakeAdNetwork::Notice::Rewarded});
  answers.clear();
  KelAd::Show(KelAd::Place(&Places::prelose), answer);
  EXPECT_EQ(network.calls, std::vector<std::string>{"showAd house-rewarded"});
  EXPECT_EQ(answers, std::vector<bool>{true});

  Profile::SetLevel(4);
  network.calls.clear();
  network.ScriptShow("house-interstitial", {FakeAdNetwork::Notice::Opened, FakeAdNetwork::Notice::Closed});
  KelAd::Show(KelAd::Place(&Places::winInterest), answer);
  KelAd::Show(KelAd::Place(&Places::mainBanner));
  EXPECT_EQ(network.calls, (std::vector<std::string>{"showAd house-interstitial", "displayBanner"}));
  EXPECT_TRUE(Called("ad show interstitial pelquin win-interst"));
  EXPECT_TRUE(Called("ad show banner pelquin main-banner"));
}

}  // namespace
