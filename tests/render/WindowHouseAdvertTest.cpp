// The desktop advert network's house advert and banner in a real window over a scene, read back as
// pixels. The frames are also kept in the build folder's screenshots/ (house-*) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Screen.h"
#include "platform/sdk/DesktopAdNetwork.h"
#include "support/Palette.h"
#include "support/Picture.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

using engine::AdNetwork;
using engine::DesktopAdNetwork;

namespace palette = testing_support::palette;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // the reference 720 by 1280 at three quarters

using testing_support::ColourDistance;

bool Teal(const uint8_t* p) {
  return p[1] > p[0] + 60 && p[2] > p[0] + 40;
}
bool Coral(const uint8_t* p) {
  return p[0] > 200 && p[1] < 120 && p[2] < 130;
}

struct WindowHouseAdvertTest : testing_support::WindowTest {
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    app = std::make_unique<testing_support::TestApp>();
    view = std::make_unique<testing_support::WindowView>(kWidth, kHeight);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
    ASSERT_TRUE(app->GetEngine().LoadScene("Scenes/Showcase"));
    DesktopAdNetwork::Settings settings;
    settings.loadDelay = 0.5f;
    settings.fillRate = 1;
    settings.seed = 3;
    network = std::make_unique<DesktopAdNetwork>(settings);
    app->Step(5);
  }
  void TearDown() override {
    network.reset();
    view.reset();
    app.reset();
  }
  testing_support::Picture Draw() {
    app->Step();
    return view->Draw();
  }
  void Load(bool rewarded) {
    if (rewarded) {
      network->RequestRewardedVideo("rv", {}, {});
    } else {
      network->RequestInterstitial("int", {}, {});
    }
    app->StepSeconds(0.6f);
  }

  std::unique_ptr<testing_support::TestApp> app;
  std::unique_ptr<testing_support::WindowView> view;
  std::unique_ptr<DesktopAdNetwork> network;
};

TEST_F(WindowHouseAdvertTest, TheHouseAdvertCoversTheGameWithItsCountdownThenItsCloseButton) {
  const testing_support::Picture before = Draw();
  Load(false);
  network->ShowAd("int", {}, {}, {}, {});
  const testing_support::Picture advert = Draw();
  advert.Keep("house-advert-interstitial");

  // The scene is gone: the advert's sky fills the top corners, which showed the scene's sky before.
  EXPECT_GT(ColourDistance(before.At(4, 4), 0x2A3BB0), 40);
  EXPECT_LE(ColourDistance(advert.At(4, 4), 0x2A3BB0), 40);
  // The tower of the artwork, its title in white and the green call to play.
  EXPECT_GT(advert.Count(0, 380, kWidth, 900, Teal), 40000);
  EXPECT_GT(advert.Count(60, 80, 480, 180, palette::White), 2500) << "the title";
  EXPECT_GT(
      advert.Count(120, 780, 420, 880, [](const uint8_t* p) { return ColourDistance(p, 0x2FB36A) < 40; }),
      8000);
  // The countdown ring at the top right, and no close button yet.
  EXPECT_GT(advert.Count(470, 20, 530, 80, palette::White), 300) << "the ring and its number";
  EXPECT_LT(advert.Count(460, 10, 540, 90, Coral), 30);

  app->StepSeconds(5.1f);
  const testing_support::Picture closable = Draw();
  closable.Keep("house-advert-closable");
  EXPECT_GT(closable.Count(460, 10, 540, 90, Coral), 800) << "the close button";
}

TEST_F(WindowHouseAdvertTest, ARewardedVideoTellsWhenTheRewardIsEarned) {
  Load(true);
  network->ShowAd("rv", {}, {}, {}, {});
  app->StepSeconds(10.2f);
  const testing_support::Picture watched = Draw();
  watched.Keep("house-advert-rewarded");
  EXPECT_GT(watched.Count(110, 225, 430, 280, palette::Gold), 600) << "the reward line";
  EXPECT_GT(watched.Count(460, 10, 540, 90, Coral), 800) << "the close button";
  EXPECT_GT(watched.Count(0, kHeight - 8, kWidth, kHeight, palette::Gold), kWidth * 5)
      << "the full progress bar";
}

TEST_F(WindowHouseAdvertTest, TheBannerIsAStripAtTheBottomOverTheGame) {
  network->ShowBanner("b", AdNetwork::kStandardBanner, AdNetwork::CenterHorizontal, AdNetwork::Bottom, {},
                      {});
  app->StepSeconds(0.6f);
  const testing_support::Picture banner = Draw();
  banner.Keep("house-banner");
  const int strip = static_cast<int>(116 * 0.75f);
  // The band's dark ends beside the banner, the banner's blue and its green button, and the scene above.
  EXPECT_LE(ColourDistance(banner.At(8, kHeight - strip / 2), 0x141A38), 12);
  EXPECT_LE(ColourDistance(banner.At(kWidth - 8, kHeight - strip / 2), 0x141A38), 12);
  EXPECT_GT(banner.Count(30, kHeight - strip, kWidth - 30, kHeight,
                         [](const uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 80; }),
            8000);
  EXPECT_GT(banner.Count(380, kHeight - strip, kWidth - 30, kHeight,
                         [](const uint8_t* p) { return ColourDistance(p, 0x2FB36A) < 40; }),
            1200);
  EXPECT_GT(banner.Count(150, kHeight - strip + 6, 340, kHeight - strip / 2, palette::White), 200)
      << "its title";
  EXPECT_GT(ColourDistance(banner.At(8, kHeight - strip - 6), 0x141A38), 40)
      << "the game shows above the strip";

  network->HideBanner();
  const testing_support::Picture hidden = Draw();
  EXPECT_GT(ColourDistance(hidden.At(8, kHeight - strip / 2), 0x141A38), 40);
}

}  // namespace
