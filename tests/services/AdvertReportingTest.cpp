// What the start-up wiring hangs on the ad manager, through the real manager over a scripted network:
// each advert event reported to analytics by its zone's or place's kind and to the attribution service
// under its configured names (in one timeline, so their order shows), load failures kept quiet while
// the device is offline, and the gate that keeps interstitials and banners from new players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "platform/app/Application.h"
#include "platform/storage/Files.h"
#include "progress/Profile.h"
#include "services/AdvertReporting.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/RecordingJavaBridge.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"

using Kel::AdvertReporting;
using Kel::KelAd;
using Kel::KelAdPlace;
using Kel::KelAdZone;
using Kel::KelConfig;
using Kel::Profile;
using testing_support::FakeAdNetwork;

namespace {

using ReportLoad = FakeAdNetwork::Load;
using ReportNotice = FakeAdNetwork::Notice;
using Places = Kel::Config::AdPlaces;

// The real configuration with attribution names short enough to be sent, each naming its event (the
// shipped names are mostly longer than the service takes).
std::string ConfigWithShortMetrixNames() {
  const auto text = engine::Files::ReadText(testing_support::RealResources() + "/Configs/KelConfig.json");
  nlohmann::ordered_json config = nlohmann::ordered_json::parse(text.value_or("{}"));
  config["staticData"]["metrix"] = {{"adShow", "show"},        {"adShowUnique", "show1"},
                                    {"adLoad", "load"},        {"adLoadUnique", "load1"},
                                    {"adNotAvailable", "na"},  {"adNotAvailableUnique", "na1"},
                                    {"adClose", "close"},      {"adCloseUnique", "close1"},
                                    {"adBannerShow", "bshow"}, {"adBannerShowUnique", "bshow1"}};
  return config.dump(1);
}

KelAdZone ReportingZone(std::string id) {
  KelAdZone zone;
  zone.zoneGoogle = std::move(id);
  return zone;
}

// The ad manager on the zones "b", "rv" and "int" with the reporting installed; the fake analytics
// service and the recording Java bridge write into one timeline.
struct AdvertReportingTest : ::testing::Test {
  static std::string Resources(const testing_support::ResourceOverlay& overlay) {
    overlay.Replace("Configs/KelConfig.json", ConfigWithShortMetrixNames());
    return overlay.Folder();
  }

  testing_support::ResourceOverlay overlay;
  testing_support::TestApp app{testing_support::TestApp::Options{Resources(overlay)}};
  FakeAdNetwork network;
  testing_support::FakeAnalytics analytics;
  testing_support::RecordingJavaBridge bridge;
  std::vector<std::string> timeline;

  AdvertReportingTest() {
    analytics.timeline = &timeline;
    bridge.timeline = &timeline;
    KelAd::Initialize(ReportingZone("b"), ReportingZone("rv"), ReportingZone("int"));
    AdvertReporting::Install();
  }

  // The timeline's analytics events as they are and its attribution events as "metrix <name>".
  std::vector<std::string> Reports() const {
    static const std::string sent = "static ir.metrix.sdk.MetrixBridge newEvent ";
    std::vector<std::string> reports;
    for (const std::string& line : timeline) {
      if (line.rfind(sent, 0) == 0) {
        reports.push_back("metrix " + line.substr(sent.size()));
      } else if (line.rfind("ad ", 0) == 0) {
        reports.push_back(line);
      }
    }
    return reports;
  }
  // One round of the request routine (banner, rewarded, interstitial, a second apart), each zone's
  // load answered as given.
  void LoadRound(ReportLoad banner, ReportLoad rewarded, ReportLoad interstitial) {
    network.ScriptLoads("b", {banner});
    network.ScriptLoads("rv", {rewarded});
    network.ScriptLoads("int", {interstitial});
    app.StepSeconds(3);
  }
  void OnlyFills() {
    for (const char* zone : {"b", "rv", "int"})
      network.ScriptLoads(zone, std::vector<ReportLoad>(20, ReportLoad::Fill));
  }
  // Waits for the routine to have every zone ready, and forgets what that reported.
  void UntilAllReady() {
    app.StepSeconds(3.5f);
    ASSERT_TRUE(KelAd::bannerZone->IsReady() && KelAd::rewaredZone->IsReady() &&
                KelAd::interstitialZone->IsReady());
    timeline.clear();
    network.calls.clear();
  }
};

TEST_F(AdvertReportingTest, LoadsAndLoadFailuresAreReportedAsTheirZonesKind) {
  LoadRound(ReportLoad::Fail, ReportLoad::Fail, ReportLoad::Fail);
  LoadRound(ReportLoad::Fill, ReportLoad::Fill, ReportLoad::Fill);
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "ad request banner pelquin b",
                           "ad failedShow banner pelquin b",
                           "metrix na",
                           "metrix na1",
                           "ad request rewardedVideo pelquin rv",
                           "ad failedShow rewardedVideo pelquin rv",
                           "metrix na",
                           "metrix na1",
                           "ad request interstitial pelquin int",
                           "ad failedShow interstitial pelquin int",
                           "metrix na",
                           "metrix na1",
                           "ad request banner pelquin b",
                           "ad loaded banner pelquin b",
                           "metrix load",
                           "metrix load1",
                           "ad request rewardedVideo pelquin rv",
                           "ad loaded rewardedVideo pelquin rv",
                           "metrix load",
                           "metrix load1",
                           "ad request interstitial pelquin int",
                           "ad loaded interstitial pelquin int",
                           "metrix load",
                           "metrix load1",
                       }));
}

TEST_F(AdvertReportingTest, AZoneThatIsNotTheManagersReportsAsABanner) {
  const KelAd::Zone other(ReportingZone("rv"));  // the rewarded zone's id, but not the manager's zone
  AdvertReporting::Loaded(other);
  EXPECT_EQ(Reports(),
            (std::vector<std::string>{"ad loaded banner pelquin rv", "metrix load", "metrix load1"}));
}

TEST_F(AdvertReportingTest, LoadFailuresAreOnlyReportedWhileTheDeviceHasSomeNetwork) {
  struct Case {
    engine::NetworkReachability reach;
    size_t reports;  // per failed zone: the request, and with a network the failure and two Metrix events
  };
  const Case cases[] = {{engine::NetworkReachability::NotReachable, 1},
                        {engine::NetworkReachability::ViaCarrier, 4},
                        {engine::NetworkReachability::ViaLocalArea, 4}};
  for (const Case& c : cases) {
    engine::Application::SetReachabilityProbe([reach = c.reach] { return reach; });
    timeline.clear();
    LoadRound(ReportLoad::Fail, ReportLoad::Fail, ReportLoad::Fail);
    EXPECT_EQ(Reports().size(), 3 * c.reports) << static_cast<int>(c.reach);
    if (c.reports == 1) {
      for (const std::string& report : Reports()) EXPECT_EQ(report.rfind("ad request ", 0), 0u) << report;
    }
  }
}

TEST_F(AdvertReportingTest, ShowsAreReportedByThePlacesKindAndTheRewardBeforeTheCloseEvents) {
  struct Case {
    Kel::KelAdPlace Places::*place;
    std::vector<ReportNotice> notices;
    std::vector<std::string> reports;
  };
  const std::vector<Case> cases = {
      {&Places::prelose,
       {ReportNotice::Opened, ReportNotice::Rewarded, ReportNotice::Closed},
       {"ad show rewardedVideo pelquin prelose", "metrix show", "metrix show1",
        "ad rewardReceived rewardedVideo pelquin prelose", "metrix close", "metrix close1"}},
      {&Places::winClaim,
       {ReportNotice::Opened, ReportNotice::Closed, ReportNotice::Rewarded},
       {"ad show rewardedVideo pelquin win-claim", "metrix show", "metrix show1", "metrix close",
        "metrix close1"}},
      {&Places::winInterest,
       {ReportNotice::Opened, ReportNotice::Closed},
       {"ad show interstitial pelquin win-interst", "metrix show", "metrix show1", "metrix close",
        "metrix close1"}},
      {&Places::mainBanner, {}, {"ad show banner pelquin main-banner", "metrix bshow", "metrix bshow1"}},
      {&Places::chest, {ReportNotice::Error}, {}},  // a show that fails is the screen's to handle
  };
  Profile::SetLevel(10);
  OnlyFills();
  for (const Case& c : cases) {
    UntilAllReady();
    const auto place = KelAd::Place(c.place);
    if (place->type != KelAdPlace::Type::Banner)
      network.ScriptShow(place->type == KelAdPlace::Type::Rewarded ? "rv" : "int", c.notices);
    KelAd::Show(place);
    app.Step();
    EXPECT_EQ(Reports(), c.reports) << place->name;
  }
}

TEST_F(AdvertReportingTest, InterstitialsAndBannersWaitForTheMinimumLevelRewardedAdvertsNever) {
  struct Case {
    int level;
    Kel::KelAdPlace Places::*place;
    bool shown;
  };
  const Case cases[] = {
      {0, &Places::prelose, true},       {0, &Places::shop, true},        {3, &Places::winInterest, false},
      {3, &Places::loseInterest, false}, {3, &Places::mainBanner, false}, {3, &Places::playingBanner, false},
      {4, &Places::winInterest, true},   {4, &Places::mainBanner, true},  {12, &Places::chestInterest, true},
  };
  ASSERT_EQ(KelConfig::AdPlaces()->interestitialMinLevel, 4);
  OnlyFills();
  for (const Case& c : cases) {
    UntilAllReady();
    Profile::SetLevel(c.level);
    const auto place = KelAd::Place(c.place);
    const int index = place->Index;
    std::vector<bool> answers;
    KelAd::Show(place, [&](bool rewarded) { answers.push_back(rewarded); });
    const bool banner = place->type == KelAdPlace::Type::Banner;
    const bool sdkShown = !network.calls.empty() && (network.calls.back() == "displayBanner" ||
                                                     network.calls.back().rfind("showAd ", 0) == 0);
    EXPECT_EQ(sdkShown, c.shown) << place->name << " at level " << c.level;
    EXPECT_EQ(place->Index, index + (c.shown ? 1 : 0)) << place->name;
    if (!c.shown && !banner) {
      EXPECT_EQ(answers, std::vector<bool>{false}) << place->name;
    }
    if (c.shown && !banner) network.Notify(ReportNotice::Closed);  // the advert ends before the next case
  }
}

TEST_F(AdvertReportingTest, TheMinimumLevelIsReadFromTheConfigurationInForce) {
  OnlyFills();
  UntilAllReady();
  Profile::SetLevel(5);
  ASSERT_TRUE(KelConfig::SetData(R"({"advertises":[{"interestitialMinLevel":6}]})"));
  KelAd::Show(KelAd::Place(&Places::winInterest));
  KelAd::Show(KelAd::Place(&Places::mainBanner));
  EXPECT_TRUE(network.calls.empty());
  Profile::SetLevel(6);
  KelAd::Show(KelAd::Place(&Places::mainBanner));
  EXPECT_EQ(network.calls, std::vector<std::string>{"displayBanner"});
}

}  // namespace
