// The desktop advert network as a player meets it: answers after its delay at its fill rate, the house
// advert over the game with its countdown and a close button that appears when allowed, the reward only
// for a video watched to its end, each advert shown once, the banner strip at an edge of the screen, and
// the ad manager's reward over it end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Screen.h"
#include "platform/sdk/DesktopAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "services/KelAd.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using engine::AdNetwork;
using engine::DesktopAdNetwork;
using testing_support::TestApp;
using testing_support::UiDriver;

namespace {

// Counts the frames in which the app sees the back key go down.
class BackKeyProbe : public engine::Component {
  ENGINE_OBJECT(BackKeyProbe, engine::Component)

 public:
  int seen = 0;
  void Update() override { seen += engine::Input::GetKeyDown(engine::Key::Back) ? 1 : 0; }
};
ENGINE_DEFINE_TYPE(BackKeyProbe, "DesktopAdNetworkTest.BackKeyProbe") {}

constexpr const char* kClose = "HouseAdvert/Top/Close";

DesktopAdNetwork::Settings Quick(float delay = 0.5f, float fill = 1) {
  DesktopAdNetwork::Settings settings;
  settings.loadDelay = delay;
  settings.fillRate = fill;
  settings.seed = 7;
  return settings;
}

// Every answer and notice of the network as one line, in order.
struct Answers {
  std::vector<std::string> lines;
  AdNetwork::ZoneHandler Line(std::string what) {
    return [this, what](const std::string& zone) { lines.push_back(what + " " + zone); };
  }
  AdNetwork::ErrorHandler Error() {
    return [this](const AdNetwork::Error& error) { lines.push_back("error: " + error.message); };
  }
};

struct DesktopAdNetworkTest : ::testing::Test {
  TestApp app;
  UiDriver ui{app};
  Answers answers;

  void Load(DesktopAdNetwork& network, bool rewarded, const std::string& zone) {
    if (rewarded) {
      network.RequestRewardedVideo(zone, answers.Line("loaded"), answers.Error());
    } else {
      network.RequestInterstitial(zone, answers.Line("loaded"), answers.Error());
    }
    app.StepSeconds(network.GetSettings().loadDelay + 0.05f);
    ASSERT_TRUE(network.IsLoaded(zone));
    answers.lines.clear();
  }
  void Show(DesktopAdNetwork& network, const std::string& zone) {
    network.ShowAd(zone, answers.Line("opened"), answers.Line("closed"), answers.Line("rewarded"),
                   answers.Error());
  }
  bool CloseShown() const {
    const engine::GameObject* close = app.Find(kClose);
    return close && close->ActiveInHierarchy();
  }
};

TEST_F(DesktopAdNetworkTest, RequestsAreAnsweredAfterTheDelay) {
  for (const float delay : {0.0f, 0.5f, 2.0f}) {
    DesktopAdNetwork network(Quick(delay));
    answers.lines.clear();
    network.RequestInterstitial("int", answers.Line("loaded"), answers.Error());
    EXPECT_TRUE(answers.lines.empty()) << "never inside the call";
    if (delay > 0) {
      app.StepSeconds(delay - 0.1f);
      EXPECT_TRUE(answers.lines.empty()) << delay;
    }
    app.StepSeconds(0.15f);
    EXPECT_EQ(answers.lines, (std::vector<std::string>{"loaded int"})) << delay;
  }
}

TEST_F(DesktopAdNetworkTest, RequestsFillAtTheConfiguredRate) {
  struct Case {
    float fillRate;
    int least, most;  // fills of 200 requests
  };
  const Case cases[] = {{0, 0, 0}, {1, 200, 200}, {0.25f, 30, 70}, {0.9f, 165, 195}};
  for (const Case& c : cases) {
    DesktopAdNetwork network(Quick(0.1f, c.fillRate));
    int fills = 0, misses = 0;
    for (int i = 0; i < 200; ++i)
      network.RequestRewardedVideo(
          "rv" + std::to_string(i), [&](const std::string&) { ++fills; },
          [&](const AdNetwork::Error& error) {
            EXPECT_EQ(error.message, "no fill");
            ++misses;
          });
    app.StepSeconds(0.2f);
    EXPECT_EQ(fills + misses, 200) << c.fillRate;
    EXPECT_GE(fills, c.least) << c.fillRate;
    EXPECT_LE(fills, c.most) << c.fillRate;
  }
}

TEST_F(DesktopAdNetworkTest, AnInterstitialCoversTheGameUntilItMayBeClosed) {
  DesktopAdNetwork network(Quick());
  Load(network, false, "int");
  Show(network, "int");
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"opened int"}));
  engine::GameObject* advert = app.Find("HouseAdvert");
  ASSERT_NE(advert, nullptr);
  EXPECT_TRUE(advert->IsPersistent());
  EXPECT_GT(advert->GetComponent<engine::Canvas>()->sortingOrder, 0) << "drawn above the game's canvas";
  app.Step();
  EXPECT_FALSE(CloseShown());
  EXPECT_EQ(app.Find("HouseAdvert/Top/Timer/Count")->GetComponent<engine::Text>()->text, "5");
  EXPECT_FALSE(app.Find("HouseAdvert/RewardLine")->ActiveSelf()) << "no reward line on an interstitial";

  // A tap where the close button will be does nothing yet.
  ui.TapAt(UiDriver::ScreenCenterOf(app.Find("HouseAdvert/Top/Timer")));
  app.StepSeconds(3);
  EXPECT_EQ(app.Find("HouseAdvert/Top/Timer/Count")->GetComponent<engine::Text>()->text, "2");
  EXPECT_EQ(answers.lines.size(), 1u);
  app.StepSeconds(2);
  ASSERT_TRUE(CloseShown());
  EXPECT_FALSE(app.Find("HouseAdvert/Top/Timer")->ActiveSelf());
  ASSERT_TRUE(ui.ClickButton(kClose));
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"opened int", "closed int"}));
  app.Step();
  EXPECT_EQ(app.Find("HouseAdvert"), nullptr);
  EXPECT_EQ(network.Showing(), nullptr);
}

// A rewarded video may be closed early, which earns nothing; watched to its end, its close sends the
// reward and then the close.
TEST_F(DesktopAdNetworkTest, ARewardedVideoRewardsOnlyWhenWatchedToItsEnd) {
  struct Case {
    float watched;  // seconds before the close
    std::vector<std::string> lines;
    const char* caption;
  };
  const Case cases[] = {
      {5.2f, {"opened rv", "closed rv"}, "Reward in 5 seconds"},
      {9.5f, {"opened rv", "closed rv"}, "Reward in 1 second"},
      {10.2f, {"opened rv", "rewarded rv", "closed rv"}, "Reward earned!"},
  };
  for (const Case& c : cases) {
    DesktopAdNetwork network(Quick());
    Load(network, true, "rv");
    Show(network, "rv");
    app.Step();
    EXPECT_TRUE(app.Find("HouseAdvert/RewardLine")->ActiveSelf());
    app.StepSeconds(4.5f);
    EXPECT_FALSE(CloseShown()) << "closable from five seconds on";
    app.StepSeconds(c.watched - 4.5f);
    EXPECT_EQ(app.Find("HouseAdvert/RewardLine/Label")->GetComponent<engine::Text>()->text, c.caption);
    ASSERT_TRUE(ui.ClickButton(kClose)) << c.watched;
    EXPECT_EQ(answers.lines, c.lines) << c.watched;
    answers.lines.clear();
    app.Step();
  }
}

// The advert holds the back key, as a phone's does: the game underneath never sees it, and once the
// close button is there the key closes the advert.
TEST_F(DesktopAdNetworkTest, TheBackKeyBelongsToTheAdvertWhileItIsUp) {
  DesktopAdNetwork network(Quick());
  Load(network, false, "int");
  Show(network, "int");
  app.Step();
  // Made after the advert, so it updates after it in the frame the advert closes.
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<BackKeyProbe>();
  ui.PressBack();
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"opened int"})) << "not closable yet";
  app.StepSeconds(5.1f);
  ui.PressBack();
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"opened int", "closed int"}));
  EXPECT_EQ(probe->seen, 0);
  app.Step();
  EXPECT_FALSE(engine::Input::BackKeyCaptured());
  ui.PressBack();
  EXPECT_EQ(probe->seen, 1) << "the game has its back key again";
}

TEST_F(DesktopAdNetworkTest, EachAdvertShowsOnceAndOneAtATime) {
  DesktopAdNetwork network(Quick());
  Show(network, "never-loaded");
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"error: no advert is loaded in zone never-loaded"}));
  Load(network, false, "int");
  Load(network, true, "rv");
  Show(network, "int");
  Show(network, "rv");
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"opened int", "error: another advert is on screen"}));
  EXPECT_TRUE(network.IsLoaded("rv")) << "the refused one stays loaded";
  EXPECT_FALSE(network.IsLoaded("int")) << "a shown advert is used up";
  app.StepSeconds(5.1f);
  ASSERT_TRUE(ui.ClickButton(kClose));
  answers.lines.clear();
  app.Step();
  Show(network, "int");
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"error: no advert is loaded in zone int"}));
}

// After an interstitial, requests for another go unfilled until the cap has passed since it showed;
// rewarded videos are not capped. The game requested and showed one after nearly every win.
TEST_F(DesktopAdNetworkTest, InterstitialsAreCappedToOneEveryCapSeconds) {
  struct Case {
    float cap, askAfter;  // seconds from the first interstitial's showing to the next request's answer
    const char* answer;
  };
  const Case cases[] = {
      {60, 30, "error: no fill: frequency cap"},
      {60, 59, "error: no fill: frequency cap"},
      {60, 61, "loaded int"},
      {20, 21, "loaded int"},
      {0, 6, "loaded int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cap) + " s cap, asked after " + std::to_string(c.askAfter));
    DesktopAdNetwork::Settings settings = Quick();
    settings.interstitialCap = c.cap;
    DesktopAdNetwork network(settings);
    EXPECT_FLOAT_EQ(DesktopAdNetwork().GetSettings().interstitialCap, 60) << "the default";
    Load(network, false, "int");
    Show(network, "int");
    app.StepSeconds(5.1f);
    ASSERT_TRUE(ui.ClickButton(kClose));
    app.StepSeconds(c.askAfter - 5.1f - network.GetSettings().loadDelay);
    answers.lines.clear();
    network.RequestInterstitial("int", answers.Line("loaded"), answers.Error());
    network.RequestRewardedVideo("rv", answers.Line("loaded"), answers.Error());
    app.StepSeconds(network.GetSettings().loadDelay + 0.01f);
    std::sort(answers.lines.begin(), answers.lines.end());  // two answers of the same moment
    std::vector<std::string> expected{c.answer, "loaded rv"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(answers.lines, expected);
    EXPECT_EQ(network.InterstitialCapped(), std::string(c.answer) != "loaded int");
    app.Step();
  }
}

// One loaded before the cap began does not show inside it either, and stays loaded for later.
TEST_F(DesktopAdNetworkTest, ALoadedInterstitialWaitsOutTheCap) {
  DesktopAdNetwork network(Quick());
  Load(network, false, "a");
  Load(network, false, "b");
  Show(network, "a");
  app.StepSeconds(5.1f);
  ASSERT_TRUE(ui.ClickButton(kClose));
  answers.lines.clear();
  app.StepSeconds(10);
  Show(network, "b");
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"error: an interstitial showed less than 60 s ago"}));
  EXPECT_TRUE(network.IsLoaded("b"));
  answers.lines.clear();
  app.StepSeconds(46);
  Show(network, "b");
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"opened b"}));
}

TEST_F(DesktopAdNetworkTest, AMissingTemplateIsAnErrorNotASilentSuccess) {
  DesktopAdNetwork::Settings settings = Quick();
  settings.advertTemplate = "Brimel/NoSuchAdvert";
  settings.bannerTemplate = "Brimel/NoSuchBanner";
  DesktopAdNetwork network(settings);
  Load(network, false, "int");
  Show(network, "int");
  network.ShowBanner("b", AdNetwork::kStandardBanner, AdNetwork::CenterHorizontal, AdNetwork::Bottom,
                     answers.Line("loaded"), answers.Error());
  app.StepSeconds(0.6f);
  EXPECT_EQ(answers.lines,
            (std::vector<std::string>{"error: the house advert template Brimel/NoSuchAdvert is missing",
                                      "error: the banner template Brimel/NoSuchBanner is missing"}));
}

// The banner strip lies along the edge its gravity names, is on screen once loaded, and hides and shows
// on demand; codes the network does not know are refused.
TEST_F(DesktopAdNetworkTest, TheBannerIsAStripAtTheEdgeOfTheScreen) {
  DesktopAdNetwork network(Quick());
  network.DisplayBanner();  // nothing loaded: nothing to show
  EXPECT_EQ(app.Find("HouseBanner"), nullptr);

  struct Case {
    int type, horizontal, vertical;
    const char* answer;
    float stripBottom;  // of the screen's height, for a loaded banner
  };
  const Case cases[] = {
      {AdNetwork::kStandardBanner, AdNetwork::CenterHorizontal, AdNetwork::Bottom, "loaded b", 0},
      {AdNetwork::kStandardBanner, AdNetwork::Left, AdNetwork::Top, "loaded b", 1},
      {3, AdNetwork::CenterHorizontal, AdNetwork::Bottom, "error: banner type 3 is not offered", -1},
      {AdNetwork::kStandardBanner, AdNetwork::CenterHorizontal, 9,
       "error: no banner position for gravity 2, 9", -1},
  };
  const float height = engine::Screen::Height();
  for (const Case& c : cases) {
    answers.lines.clear();
    network.ShowBanner("b", c.type, c.horizontal, c.vertical, answers.Line("loaded"), answers.Error());
    app.StepSeconds(0.6f);
    EXPECT_EQ(answers.lines, (std::vector<std::string>{c.answer}));
    if (c.stripBottom < 0) continue;
    engine::GameObject* strip = app.Find("HouseBanner/Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->ActiveInHierarchy()) << "a loaded banner is on screen";
    glm::vec3 corners[4];
    dynamic_cast<engine::RectTransform*>(strip->transform)->GetWorldCorners(corners);
    const float edge = c.stripBottom == 0 ? corners[0].y : corners[1].y;
    EXPECT_NEAR(edge, c.stripBottom * height, 0.5f);
    EXPECT_NEAR(corners[2].x - corners[0].x, engine::Screen::Width(), 0.5f) << "as wide as the screen";
    EXPECT_LT(corners[1].y - corners[0].y, height * 0.15f) << "a strip, not a cover";
    // Along the bottom it tells the screen how much it covers, for the 3D view to make room.
    app.Step();
    EXPECT_NEAR(engine::Screen::BottomInset(), c.stripBottom == 0 ? corners[1].y : 0, 1);
    network.HideBanner();
    EXPECT_FALSE(strip->ActiveInHierarchy());
    EXPECT_EQ(engine::Screen::BottomInset(), 0);
    network.DisplayBanner();
    EXPECT_TRUE(strip->ActiveInHierarchy());
  }
}

// The ad manager's callback over the desktop network: true only after a whole video and the close.
TEST_F(DesktopAdNetworkTest, TheManagerPaysTheRewardForAWholeVideo) {
  DesktopAdNetwork network(Quick());
  const ServiceChoice<AdNetwork> chosen(&network);
  Kel::KelAdZone banner, rewarded, interstitial;
  rewarded.zoneGoogle = "house-rewarded";
  Kel::KelAd::Initialize(banner, rewarded, interstitial);
  app.StepSeconds(2);
  ASSERT_TRUE(Kel::KelAd::rewaredZone->IsReady());
  std::vector<std::string> results;
  for (const float watched : {6.0f, 10.5f}) {
    auto place = std::make_shared<Kel::KelAdPlace>(Kel::KelAdPlace::Type::Rewarded, "prelose", 1);
    Kel::KelAd::Show(place, [&](bool earned) { results.push_back(earned ? "earned" : "not earned"); });
    app.StepSeconds(watched);
    EXPECT_TRUE(results.empty() || results.size() == 1);
    ASSERT_TRUE(ui.ClickButton(kClose));
    app.StepSeconds(3.5f);  // the routine loads the next video
    ASSERT_TRUE(Kel::KelAd::rewaredZone->IsReady());
  }
  EXPECT_EQ(results, (std::vector<std::string>{"not earned", "earned"}));
}

}  // namespace
