// The analytics facade: every event with its fixed names and values, the group dimension, remote values
// and their notice, and the start-up object, through the fake analytics service.
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "services/KelAnalytics.h"
#include "support/ConfigSupport.h"
#include "support/FakeAnalytics.h"
#include "support/TestApp.h"

using namespace testing_support;
using Kel::KelAnalytics;

namespace {

class KelAnalyticsTest : public ::testing::Test {
 protected:
  // Declared before the app, so the fake exists before the app is built and is still there while
  // the app is torn down.
  FakeAnalytics analytics;
  TestApp app;
};

// The call is wrapped in a function so that it runs inside the loop, after the record has been
// cleared, and not while the table is being built.
struct EventCase {
  const char* what;
  std::function<void()> send;
  const char* expected;
};

// Resource lines read flow, currency, amount, item type, item id, whatever the order of the
// arguments: Resources::Sink("coin", "gate", "item", 7) gives "coin 7 gate item", and the amount
// -2 passes unchanged. Start and Fail carry the score 0; only Complete takes one. Cross-promotion
// names are lower-cased and lose all their spaces, so " Tower  Run " becomes "towerrun". The three
// Failed rows need a network that counts as reachable, which the fixture provides by default.
TEST_F(KelAnalyticsTest, EveryEventGoesOutWithItsFixedNamesAndValues) {
  using Ad = KelAnalytics::Ad;
  const std::vector<EventCase> cases = {
      {"SinkGem", [] { KelAnalytics::SinkGem("unlock", 250, "hero3"); },
       "resource sink gem 250 unlock hero3"},
      {"SourceGem", [] { KelAnalytics::SourceGem("ad", 40, "shop"); }, "resource source gem 40 ad shop"},
      {"SinkKey", [] { KelAnalytics::SinkKey("chest", 1, "board"); }, "resource sink key 1 chest board"},
      {"SourceKey", [] { KelAnalytics::SourceKey("ad", 3, "chest"); }, "resource source key 3 ad chest"},
      {"Resources.Sink", [] { KelAnalytics::Resources::Sink("coin", "gate", "item", 7); },
       "resource sink coin 7 gate item"},
      {"Resources.Source", [] { KelAnalytics::Resources::Source("coin", "gate", "item", -2); },
       "resource source coin -2 gate item"},
      {"Levels.Start", [] { KelAnalytics::Levels::Start("0", "12"); }, "progression start Levels 0 12 0"},
      {"Levels.Complete", [] { KelAnalytics::Levels::Complete("0", "12", 3); },
       "progression complete Levels 0 12 3"},
      {"Levels.Fail", [] { KelAnalytics::Levels::Fail("0", "12"); }, "progression fail Levels 0 12 0"},
      {"Rewarded.Requested", [] { Ad::Rewarded::Requested("z1"); }, "ad request rewardedVideo pelquin z1"},
      {"Rewarded.Loaded", [] { Ad::Rewarded::Loaded("z1"); }, "ad loaded rewardedVideo pelquin z1"},
      {"Rewarded.Failed", [] { Ad::Rewarded::Failed("z1"); }, "ad failedShow rewardedVideo pelquin z1"},
      {"Rewarded.Showed", [] { Ad::Rewarded::Showed("prelose"); }, "ad show rewardedVideo pelquin prelose"},
      {"Rewarded.Succeeded", [] { Ad::Rewarded::Succeeded("prelose"); },
       "ad rewardReceived rewardedVideo pelquin prelose"},
      {"Interstitial.Requested", [] { Ad::Interstitial::Requested("z2"); },
       "ad request interstitial pelquin z2"},
      {"Interstitial.Loaded", [] { Ad::Interstitial::Loaded("z2"); }, "ad loaded interstitial pelquin z2"},
      {"Interstitial.Failed", [] { Ad::Interstitial::Failed("z2"); },
       "ad failedShow interstitial pelquin z2"},
      {"Interstitial.Showed", [] { Ad::Interstitial::Showed("win"); }, "ad show interstitial pelquin win"},
      {"Banner.Requested", [] { Ad::Banner::Requested("z3"); }, "ad request banner pelquin z3"},
      {"Banner.Loaded", [] { Ad::Banner::Loaded("z3"); }, "ad loaded banner pelquin z3"},
      {"Banner.Failed", [] { Ad::Banner::Failed("z3"); }, "ad failedShow banner pelquin z3"},
      {"Banner.Showed", [] { Ad::Banner::Showed("main-banner"); }, "ad show banner pelquin main-banner"},
      {"Cross.Show", [] { Ad::Cross::Show("My Game 2"); }, "design ad:cross:show:mygame2 1"},
      {"Cross.Clicked", [] { Ad::Cross::Clicked(" Tower  Run "); }, "design ad:cross:clicked:towerrun 1"},
      {"SetGroup", [] { KelAnalytics::SetGroup(2); }, "dimension1 group_2"},
  };
  for (const EventCase& c : cases) {
    analytics.calls.clear();
    c.send();
    // Comparing the whole list also proves that a call sends exactly one event, not just that the
    // expected one is among them.
    EXPECT_EQ(analytics.calls, std::vector<std::string>{c.expected}) << c.what;
  }
}

TEST_F(KelAnalyticsTest, FailedAdvertsAreNotReportedWithoutAnyNetwork) {
  using Ad = KelAnalytics::Ad;
  // NotReachable has to come last: the check after the loop relies on that probe still being set
  // and on the record being empty after the final pass.
  for (auto reach : {engine::NetworkReachability::ViaCarrier, engine::NetworkReachability::NotReachable}) {
    // The probe captures by value because it stays installed after the loop variable is gone.
    engine::Application::SetReachabilityProbe([reach] { return reach; });
    analytics.calls.clear();
    Ad::Rewarded::Failed("z1");
    Ad::Interstitial::Failed("z2");
    Ad::Banner::Failed("z3");
    const size_t expected = reach == engine::NetworkReachability::NotReachable ? 0 : 3;
    EXPECT_EQ(analytics.calls.size(), expected) << static_cast<int>(reach);
  }
  // The other ad events do not ask for the network.
  Ad::Banner::Showed("main-banner");
  EXPECT_EQ(analytics.calls, std::vector<std::string>{"ad show banner pelquin main-banner"});
}

// The allowed groups are 0 to 3: 7 is lowered to 3 and -1 is raised to 0, while both ends pass
// unchanged.
TEST_F(KelAnalyticsTest, TheGroupDimensionIsClampedToOneDigit) {
  const std::vector<std::pair<int, const char*>> cases = {{7, "dimension1 group_3"},
                                                          {-1, "dimension1 group_0"},
                                                          {0, "dimension1 group_0"},
                                                          {3, "dimension1 group_3"}};
  for (const auto& [index, expected] : cases) {
    analytics.calls.clear();
    KelAnalytics::SetGroup(index);
    EXPECT_EQ(analytics.calls, std::vector<std::string>{expected}) << index;
  }
}

TEST_F(KelAnalyticsTest, RemoteValuesBeforeTheyAreReadyGiveTheDefaultsSilently) {
  LogRecorder log;
  // The values are filled in but ready stays false, so getting the defaults shows that readiness
  // is checked before any lookup. GetGroup still sends the dimension, here for its default group
  // 1.
  analytics.values = {{"group", "2"}, {"speed", "fast"}};
  EXPECT_EQ(KelAnalytics::ABTest::Get("speed", "slow"), "slow");
  EXPECT_EQ(KelAnalytics::ABTest::Get("speed", 5), 5);
  EXPECT_EQ(KelAnalytics::ABTest::GetGroup(1), 1);
  EXPECT_EQ(analytics.calls, std::vector<std::string>{"dimension1 group_1"});
  EXPECT_FALSE(log.HasLine("KelAnalytics.RemoteConfig"));
}

TEST_F(KelAnalyticsTest, ReadyRemoteValuesAreReadConvertedAndLogged) {
  LogRecorder log;
  analytics.ready = true;
  // The number conversion tolerates surrounding spaces, so " 12 " gives 12. Text that is no
  // number, and empty text, give the caller's default.
  analytics.values = {{"speed", "fast"}, {"count", " 12 "}, {"word", "abc"}, {"empty", ""}};
  EXPECT_EQ(KelAnalytics::ABTest::Get("speed", "slow"), "fast");
  EXPECT_TRUE(log.HasLine("KelAnalytics.RemoteConfig: speed = slow ~> fast"));
  EXPECT_EQ(KelAnalytics::ABTest::Get("missing", "slow"), "slow");
  EXPECT_EQ(KelAnalytics::ABTest::Get("count", 1), 12);
  EXPECT_EQ(KelAnalytics::ABTest::Get("word", 1), 1);
  EXPECT_EQ(KelAnalytics::ABTest::Get("empty", 4), 4);
  // The log shows the raw remote text even when it could not be converted and the caller received
  // the default 1.
  EXPECT_TRUE(log.HasLine("KelAnalytics.RemoteConfig: word = 1 ~> abc"));
}

// For the remote value "7" the caller gets 7 while the dimension says group_3, so code that uses
// the group as an index has to check its range itself. "abc" cannot be converted and falls back to
// 1, and that fallback is reported as the dimension too.
TEST_F(KelAnalyticsTest, TheGroupComesBackUnclampedWhileTheDimensionIsClamped) {
  analytics.ready = true;
  const std::vector<std::tuple<const char*, int, int, const char*>> cases = {
      {"7", 1, 7, "dimension1 group_3"},
      {"-1", 1, -1, "dimension1 group_0"},
      {"abc", 1, 1, "dimension1 group_1"},
      {"2", 0, 2, "dimension1 group_2"},
  };
  for (const auto& [remote, fallback, group, dimension] : cases) {
    analytics.values = {{"group", remote}};
    analytics.calls.clear();
    EXPECT_EQ(KelAnalytics::ABTest::GetGroup(fallback), group) << remote;
    EXPECT_EQ(analytics.calls, std::vector<std::string>{dimension}) << remote;
  }
}

TEST_F(KelAnalyticsTest, StartUpMakesAPersistentObjectThatStartsTheService) {
  // No frame is stepped before the checks, so the object, the service start and the subscription
  // must all be in place when this call returns.
  KelAnalytics::OnRuntimeInitialized();
  engine::GameObject* object = app.Find("KelAnalytics");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->GetComponent<KelAnalytics::KelAnalyticsMono>(), nullptr);
  EXPECT_TRUE(object->IsPersistent());
  EXPECT_EQ(analytics.calls, (std::vector<std::string>{"initialize", "dimension2 Google"}));
  // One subscription exactly; a second one would run the hook and write the log lines twice for
  // each notice.
  EXPECT_EQ(analytics.onRemoteConfigsUpdated.Count(), 1u);
}

TEST_F(KelAnalyticsTest, EachRemoteValuesNoticeCallsTheHookAndLogsTheContent) {
  KelAnalytics::OnRuntimeInitialized();
  int received = 0;
  KelAnalytics::ABTest::OnRecieved = [&] {
    ++received;
    // The hook reads the fresh values.
    EXPECT_EQ(KelAnalytics::ABTest::Get("group", 0), 2);
  };
  LogRecorder log;
  analytics.DeliverRemoteValues({{"group", "2"}}, "{\"group\":\"2\"}");
  // The same content again is not filtered out: each notice runs the hook and logs, hence the
  // counts of 2 below.
  analytics.DeliverRemoteValues({{"group", "2"}}, "{\"group\":\"2\"}");
  EXPECT_EQ(received, 2);
  EXPECT_EQ(log.CountExactly("KelAnalytics.RemoteConfig: received"), 2u);
  EXPECT_EQ(log.CountExactly("{\"group\":\"2\"}"), 2u);
}

TEST_F(KelAnalyticsTest, ANoticeWhileTheValuesAreNotReadyIsIgnored) {
  KelAnalytics::OnRuntimeInitialized();
  int received = 0;
  KelAnalytics::ABTest::OnRecieved = [&] { ++received; };
  // Raising the event directly, without DeliverRemoteValues, leaves ready false, which is the
  // state the handler has to turn away.
  analytics.onRemoteConfigsUpdated.Invoke();
  EXPECT_EQ(received, 0);
}

TEST_F(KelAnalyticsTest, ShortContentIsNotLoggedButTheHookStillRuns) {
  KelAnalytics::OnRuntimeInitialized();
  int received = 0;
  KelAnalytics::ABTest::OnRecieved = [&] { ++received; };
  LogRecorder log;
  // The two characters of "{}" are too short to be logged, while the 13 of {"group":"2"} in the
  // earlier test are enough. The length affects only the log, not the hook.
  analytics.DeliverRemoteValues({}, "{}");
  EXPECT_EQ(received, 1);
  EXPECT_FALSE(log.HasLine("KelAnalytics.RemoteConfig: received"));
}

// No hook is set here, so the handler must check for one before calling it. The test relies on
// starting with an empty hook, even when others in the same process have set one.
TEST_F(KelAnalyticsTest, WithoutAHookTheNoticeOnlyLogs) {
  KelAnalytics::OnRuntimeInitialized();
  LogRecorder log;
  analytics.DeliverRemoteValues({{"group", "1"}}, "{\"group\":\"1\"}");
  EXPECT_TRUE(log.HasLine("KelAnalytics.RemoteConfig: received"));
}

}  // namespace
