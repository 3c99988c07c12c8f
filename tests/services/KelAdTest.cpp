// The ad manager over a scripted network: the request routine (one zone a second, retries after a
// failed load, switched-off zones, a request that throws), the rules of a show (pattern, gate, a zone
// that is not ready), the outcome decided by the first notice, banners, and a place that outlives the
// configuration it came from.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "services/KelAd.h"
#include "support/FakeAdNetwork.h"
#include "support/TestApp.h"

using Kel::KelAd;
using Kel::KelAdPlace;
using Kel::KelAdZone;
using testing_support::FakeAdNetwork;
using Load = FakeAdNetwork::Load;
using Notice = FakeAdNetwork::Notice;
namespace Config = Kel::Config;

namespace {

KelAdZone ZoneWithId(std::string id) {
  KelAdZone zone;
  zone.zoneGoogle = std::move(id);
  return zone;
}

std::string StateName(const KelAd::Zone& zone) {
  switch (zone.CurrentState()) {
    case KelAd::Zone::State::Idle:
      return "idle";
    case KelAd::Zone::State::Loading:
      return "loading";
    case KelAd::Zone::State::Ready:
      return "ready";
  }
  return "?";
}

// The manager with the zones "b", "rv" and "int" on a fake network; every event and callback is written
// down in order as one line.
struct KelAdTest : ::testing::Test {
  testing_support::TestApp app;
  FakeAdNetwork network;
  std::vector<std::string> events;

  KelAdTest() {
    KelAd::OnRequested.Add([this](const KelAd::Zone& z) { events.push_back("requested " + z.ZoneId()); });
    KelAd::OnLoaded.Add([this](const KelAd::Zone& z) { events.push_back("loaded " + z.ZoneId()); });
    KelAd::OnLoadFailed.Add([this](const KelAd::Zone& z) { events.push_back("load failed " + z.ZoneId()); });
    KelAd::OnOpened.Add([this](const KelAdPlace& p) { events.push_back("opened " + p.name); });
    KelAd::OnOpenFailed = [this](const KelAdPlace& p) { events.push_back("open failed " + p.name); };
    KelAd::OnClosed.Add([this](const KelAdPlace& p, bool rewarded) {
      events.push_back("closed " + p.name + (rewarded ? " rewarded" : " not rewarded"));
    });
  }

  void Initialize(const std::string& banner = "b", const std::string& rewarded = "rv",
                  const std::string& interstitial = "int") {
    KelAd::Initialize(ZoneWithId(banner), ZoneWithId(rewarded), ZoneWithId(interstitial));
  }
  // Brings each zone to ready through the routine's first round (banner, rewarded, interstitial).
  void LoadAll() {
    for (const char* zone : {"b", "rv", "int"}) network.ScriptLoads(zone, {Load::Fill});
    Initialize();
    app.StepSeconds(2.5f);
    ASSERT_TRUE(KelAd::bannerZone->IsReady() && KelAd::rewaredZone->IsReady() &&
                KelAd::interstitialZone->IsReady());
    events.clear();
    network.calls.clear();
  }
  KelAd::Callback Recorder() {
    return [this](bool rewarded) { events.push_back(rewarded ? "callback true" : "callback false"); };
  }
  static std::shared_ptr<KelAdPlace> MakePlace(KelAdPlace::Type type, std::string name,
                                               std::vector<bool> active) {
    auto place = std::make_shared<KelAdPlace>(type, std::move(name), 0);
    place->active = std::move(active);
    return place;
  }
};

TEST_F(KelAdTest, TheRoutineAsksForOneZoneASecondInTurn) {
  Initialize();
  EXPECT_TRUE(KelAd::bannerZone->IsIdle() && KelAd::rewaredZone->IsIdle() &&
              KelAd::interstitialZone->IsIdle());
  ASSERT_NE(app.Find("KelAd"), nullptr);
  EXPECT_TRUE(app.Find("KelAd")->IsPersistent());

  app.Step();
  EXPECT_EQ(network.calls, (std::vector<std::string>{"showBanner b 1 2 5"}));
  app.StepSeconds(0.9f);
  EXPECT_EQ(network.calls.size(), 1u) << "the next zone waits a second";
  app.StepSeconds(0.2f);
  EXPECT_EQ(network.calls.back(), "requestRewardedVideo rv");
  app.StepSeconds(1);
  EXPECT_EQ(network.calls.back(), "requestInterstitial int");
  // Zones that are loading are not asked again.
  app.StepSeconds(6);
  EXPECT_EQ(network.calls.size(), 3u);
  EXPECT_EQ(StateName(*KelAd::rewaredZone), "loading");
  EXPECT_EQ(events, (std::vector<std::string>{"requested b", "requested rv", "requested int"}));
}

// Each zone's loads answered as scripted, over the routine's rounds: a failure returns the zone to idle
// and it is asked again three seconds later; a fill makes it ready and it is not asked again.
TEST(KelAdRoutineTest, FailedLoadsAreRetriedEveryThreeSecondsUntilOneFills) {
  struct Case {
    std::vector<Load> answers;
    int requests;  // after four rounds
    const char* state;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {{Load::Fill}, 1, "ready", {"requested rv", "loaded rv"}},
      {{Load::Fail, Load::Fill}, 2, "ready", {"requested rv", "load failed rv", "requested rv", "loaded rv"}},
      {{Load::Fail, Load::Fail, Load::Fail, Load::Fail},
       4,
       "idle",
       {"requested rv", "load failed rv", "requested rv", "load failed rv", "requested rv", "load failed rv",
        "requested rv", "load failed rv"}},
      {{Load::Hold}, 1, "loading", {"requested rv"}},
  };
  for (const Case& c : cases) {
    testing_support::TestApp fresh;
    FakeAdNetwork scripted;
    std::vector<std::string> seen;
    const auto a = KelAd::OnRequested.Add([&](const KelAd::Zone& z) {
      if (z.ZoneId() == "rv") seen.push_back("requested rv");
    });
    const auto b = KelAd::OnLoaded.Add([&](const KelAd::Zone& z) {
      if (z.ZoneId() == "rv") seen.push_back("loaded rv");
    });
    const auto f = KelAd::OnLoadFailed.Add([&](const KelAd::Zone& z) {
      if (z.ZoneId() == "rv") seen.push_back("load failed rv");
    });
    scripted.ScriptLoads("rv", c.answers);
    KelAd::Initialize(ZoneWithId("b"), ZoneWithId("rv"), ZoneWithId("int"));
    fresh.StepSeconds(11.5f);  // the rewarded zone's turns come at 1, 4, 7 and 10 seconds
    int requests = 0;
    for (const std::string& call : scripted.calls) requests += call == "requestRewardedVideo rv";
    EXPECT_EQ(requests, c.requests) << c.answers.size();
    EXPECT_EQ(StateName(*KelAd::rewaredZone), c.state);
    EXPECT_EQ(seen, c.events);
    KelAd::OnRequested.Remove(a);
    KelAd::OnLoaded.Remove(b);
    KelAd::OnLoadFailed.Remove(f);
  }
}

TEST_F(KelAdTest, AZoneWithoutAnIdIsNeverRequestedAndItsShowsFail) {
  Initialize("b", "", "int");
  app.StepSeconds(10);
  for (const std::string& call : network.calls)
    EXPECT_EQ(call.find("requestRewardedVideo"), std::string::npos);
  EXPECT_TRUE(KelAd::rewaredZone->IsOff());
  KelAd::Show(MakePlace(KelAdPlace::Type::Rewarded, "shop", {true}), Recorder());
  EXPECT_EQ(events.back(), "callback false");
  EXPECT_EQ(events[events.size() - 2], "open failed shop");
}

TEST_F(KelAdTest, ARequestThatThrowsDoesNotStopTheRoutine) {
  const auto token = KelAd::OnRequested.Add([](const KelAd::Zone& zone) {
    if (zone.ZoneId() == "b") throw std::runtime_error("listener broke");
  });
  Initialize();
  app.StepSeconds(2.5f);
  KelAd::OnRequested.Remove(token);
  EXPECT_EQ(network.calls, (std::vector<std::string>{"requestRewardedVideo rv", "requestInterstitial int"}));
}

// Whether a show goes ahead: the place's pattern at its index, then the gate, then the zone's state.
TEST_F(KelAdTest, AShowPassesThePatternTheGateAndAReadyZone) {
  struct Case {
    const char* what;
    std::vector<bool> active;
    bool gate;
    bool ready;
    int index;  // after the show
    bool networkShows;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"all clear", {true}, true, true, 1, true, {"opened p", "closed p rewarded", "callback true"}},
      {"empty pattern", {}, true, true, 0, false, {"callback false"}},
      {"pattern says no", {false, true}, true, true, 0, false, {"callback false"}},
      {"gate says no", {true}, false, true, 0, false, {"callback false"}},
      {"zone not ready", {true}, true, false, 1, false, {"open failed p", "callback false"}},
  };
  LoadAll();
  for (const Case& c : cases) {
    events.clear();
    network.calls.clear();
    bool asked = false;
    KelAd::OnPreOpen = [&](const KelAdPlace&) {
      asked = true;
      return c.gate;
    };
    network.ScriptLoads("rv", {Load::Fill});
    network.ScriptShow("rv", {Notice::Opened, Notice::Rewarded, Notice::Closed});
    if (!c.ready) {
      network.ScriptLoads("rv", {Load::Hold});
      KelAd::Show(MakePlace(KelAdPlace::Type::Rewarded, "spent", {true}));  // uses up the loaded advert
      network.calls.clear();
      events.clear();
      ASSERT_TRUE(KelAd::rewaredZone->IsIdle());
    }
    auto place = MakePlace(KelAdPlace::Type::Rewarded, "p", c.active);
    KelAd::Show(place, Recorder());
    EXPECT_EQ(place->Index, c.index) << c.what;
    EXPECT_EQ(!network.calls.empty(), c.networkShows) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_EQ(asked, !c.active.empty() && c.active[0])
        << c.what << ": the gate is asked only for an active place";
    // Load the zone again for the next case.
    app.StepSeconds(3);
    if (!KelAd::rewaredZone->IsReady()) {
      network.AnswerLoad("rv", true);
    }
    ASSERT_TRUE(KelAd::rewaredZone->IsReady()) << c.what;
  }
  KelAd::OnPreOpen = [](const KelAdPlace&) { return true; };
}

TEST_F(KelAdTest, APatternLetsThroughOnlyTheShowsItAllows) {
  LoadAll();
  auto place = MakePlace(KelAdPlace::Type::Interstitial, "p", {true, false, false});
  std::vector<bool> passed;
  for (int show = 0; show < 4; ++show) {
    const size_t before = network.calls.size();
    network.ScriptShow("int", {Notice::Opened, Notice::Closed});
    KelAd::Show(place, {});
    passed.push_back(network.calls.size() > before);
    app.StepSeconds(3);
    network.AnswerLoad("int", true);
  }
  EXPECT_EQ(passed, (std::vector<bool>{true, false, false, false})) << "a refused show does not advance";
  EXPECT_EQ(place->Index, 1);
}

// The first of closed, rewarded and error decides the outcome; later notices only log.
TEST(KelAdNoticeTest, TheFirstNoticeDecidesTheOutcome) {
  struct Case {
    KelAdPlace::Type type;
    std::vector<Notice> notices;
    std::vector<std::string> events;
    const char* stateAfter;
  };
  const Case cases[] = {
      {KelAdPlace::Type::Rewarded,
       {Notice::Opened, Notice::Rewarded, Notice::Closed},
       {"opened p", "closed p rewarded", "callback true"},
       "idle"},
      {KelAdPlace::Type::Rewarded,
       {Notice::Opened, Notice::Closed, Notice::Rewarded},
       {"opened p", "closed p not rewarded", "callback false"},
       "idle"},
      {KelAdPlace::Type::Rewarded,
       {Notice::Opened, Notice::Error, Notice::Closed},
       {"opened p", "open failed p", "callback false"},
       "idle"},
      {KelAdPlace::Type::Rewarded,
       {Notice::Error, Notice::Error},
       {"open failed p", "callback false"},
       "idle"},
      {KelAdPlace::Type::Rewarded, {Notice::Opened}, {"opened p"}, "ready"},
      {KelAdPlace::Type::Interstitial,
       {Notice::Opened, Notice::Closed},
       {"opened p", "closed p not rewarded", "callback false"},
       "idle"},
  };
  for (const Case& c : cases) {
    testing_support::TestApp fresh;
    FakeAdNetwork scripted;
    std::vector<std::string> seen;
    const auto o = KelAd::OnOpened.Add([&](const KelAdPlace& p) { seen.push_back("opened " + p.name); });
    const auto cl = KelAd::OnClosed.Add([&](const KelAdPlace& p, bool rewarded) {
      seen.push_back("closed " + p.name + (rewarded ? " rewarded" : " not rewarded"));
    });
    KelAd::OnOpenFailed = [&](const KelAdPlace& p) { seen.push_back("open failed " + p.name); };
    const bool rewarded = c.type == KelAdPlace::Type::Rewarded;
    const std::string zone = rewarded ? "rv" : "int";
    scripted.ScriptLoads(zone, {Load::Fill, Load::Hold});
    scripted.ScriptShow(zone, c.notices);
    KelAd::Initialize(ZoneWithId("b"), ZoneWithId("rv"), ZoneWithId("int"));
    fresh.StepSeconds(2.5f);
    KelAd::Show(KelAdTest::MakePlace(c.type, "p", {true}),
                [&](bool earned) { seen.push_back(earned ? "callback true" : "callback false"); });
    EXPECT_EQ(seen, c.events);
    EXPECT_EQ(StateName(rewarded ? *KelAd::rewaredZone : *KelAd::interstitialZone), c.stateAfter);
    KelAd::OnOpened.Remove(o);
    KelAd::OnClosed.Remove(cl);
    KelAd::OnOpenFailed = nullptr;
  }
}

TEST_F(KelAdTest, ASecondShowWhileTheZoneIsStillReadyCallsTheNetworkAgain) {
  LoadAll();
  auto place = MakePlace(KelAdPlace::Type::Rewarded, "p", {true});
  KelAd::Show(place, Recorder());
  KelAd::Show(place, Recorder());
  EXPECT_EQ(network.calls, (std::vector<std::string>{"showAd rv", "showAd rv"}));
  EXPECT_EQ(place->Index, 2);
  // The network refuses the second while the first is up: the zone goes idle, so the first one's close
  // is only logged.
  ASSERT_TRUE(network.Notify(Notice::Error));
  ASSERT_TRUE(network.Notify(Notice::Closed));
  EXPECT_EQ(events, (std::vector<std::string>{"open failed p", "callback false"}));
}

TEST_F(KelAdTest, BannersShowWithoutCallbackAndALoadedBannerStaysHidden) {
  network.ScriptLoads("b", {Load::Fill, Load::Fill});
  Initialize();
  app.Step();
  // The load's answer hides the banner the network put on screen, before the zone reads as ready.
  EXPECT_EQ(network.calls, (std::vector<std::string>{"showBanner b 1 2 5", "hideBanner"}));
  EXPECT_EQ(events, (std::vector<std::string>{"requested b", "loaded b"}));
  events.clear();
  network.calls.clear();

  bool called = false;
  auto place = MakePlace(KelAdPlace::Type::Banner, "main-banner", {true});
  KelAd::Show(place, [&](bool) { called = true; });
  EXPECT_EQ(network.calls, (std::vector<std::string>{"displayBanner"}));
  EXPECT_EQ(events, (std::vector<std::string>{"opened main-banner"}));
  EXPECT_TRUE(KelAd::bannerZone->IsIdle()) << "a displayed banner frees the zone for the next one";
  EXPECT_FALSE(called);

  // A second show before the next banner has loaded fails; the routine then loads the next one.
  KelAd::Show(place, [&](bool) { called = true; });
  EXPECT_EQ(events.back(), "open failed main-banner");
  app.StepSeconds(3);
  EXPECT_TRUE(KelAd::bannerZone->IsReady());
  KelAd::Banner::Hide();
  EXPECT_EQ(network.calls.back(), "hideBanner");
  EXPECT_TRUE(KelAd::bannerZone->IsReady()) << "hiding leaves the zone as it is";
  EXPECT_FALSE(called);
  EXPECT_EQ(place->Index, 2);
}

// A place taken from the configuration stays whole while its advert is up, even if a new
// configuration replaces the records meanwhile; asking again gives the new record.
TEST_F(KelAdTest, APlaceOutlivesTheConfigurationItCameFrom) {
  LoadAll();
  auto place = KelAd::Place(&Config::AdPlaces::winClaim);
  EXPECT_EQ(place->name, "win-claim");
  KelAd::Show(place, Recorder());
  ASSERT_TRUE(Kel::KelConfig::SetData(
      R"({"advertises":[{"winClaim":{"type":0,"name":"claim-2","active":[true]}}]})"));
  place.reset();
  ASSERT_TRUE(network.Notify(Notice::Rewarded));
  EXPECT_EQ(events, (std::vector<std::string>{"closed win-claim rewarded", "callback true"}));
  auto fresh = KelAd::Place(&Config::AdPlaces::winClaim);
  EXPECT_EQ(fresh->name, "claim-2");
  EXPECT_EQ(fresh->Index, 0);
}

}  // namespace
