// The home and win screens of the real game in a real window, read back as pixels: the home screen's
// top bar, buttons and start hint over the level's tower, and the win screen's reward, claim offer and
// balance over the finish shot. The frames are kept in the build folder's screenshots/ (main,
// main-level-60, win).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "gameplay/PlayModel.h"
#include "platform/render/Screen.h"
#include "progress/Profile.h"
#include "screens/main/State_Main.h"
#include "screens/win/State_Win.h"
#include "support/ScreenFlow.h"
#include "support/WindowFrame.h"

// Named apart from the other window tests of this folder, which build as one unit.
namespace window_screens {

constexpr int kWidth = 540, kHeight = 960;  // the reference 720 by 1280 at three quarters

using Frame = testing_support::WindowFrame;

bool Teal(const uint8_t* p) {  // the gem
  return p[0] < 120 && p[1] > 150 && p[2] > 140;
}
bool White(const uint8_t* p) {
  return p[0] > 235 && p[1] > 235 && p[2] > 235;
}
bool Light(const uint8_t* p) {
  return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
bool Orange(const uint8_t* p) {  // the shop's pill
  return p[0] > 220 && p[1] > 100 && p[1] < 170 && p[2] < 100;
}
bool Gold(const uint8_t* p) {  // the current level's disc, the stars
  return p[0] > 220 && p[1] > 170 && p[2] < 110;
}
bool Green(const uint8_t* p) {  // the claim button
  return p[0] < 90 && p[1] > 150 && p[2] > 70 && p[2] < 140;
}

class WindowScreensTest : public testing_support::ScreenFlow {
 protected:
  void SetUp() override {
    if (!testing_support::GlWindow::HaveDisplay())
      GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
    view = std::make_unique<testing_support::WindowView>(kWidth, kHeight);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
  }
  void TearDown() override { view.reset(); }
  Frame Draw() { return view->Draw(); }

  std::unique_ptr<testing_support::WindowView> view;
};

TEST_F(WindowScreensTest, TheHomeScreenShowsItsBarsButtonsAndHintOverTheTower) {
  Boot();
  Pass(1.5f);  // the show motions are over
  const Frame frame = Draw();
  frame.Keep("main");
  EXPECT_GT(frame.CountReference(480, 40, 560, 110, Teal), 600);      // the gem of the balance
  EXPECT_GT(frame.CountReference(110, 155, 195, 240, Gold), 1500);    // the current level's disc
  EXPECT_GT(frame.CountReference(560, 440, 700, 500, Orange), 1300);  // the pill round the outlined SHOP
  // The hint's light letters, pulsing between full and four fifths opaque.
  EXPECT_GT(frame.CountReference(160, 1180, 560, 1250, Light), 5000);
}

TEST_F(WindowScreensTest, TheHomeScreenOfALaterLevelShowsItsNumberInTheDisc) {
  Boot();
  Kel::Profile::SetLevel(59);
  Brimel::GameManager::Game()->OpenState<Kel::State_Main>(true);  // the home screen of level 60
  Pass(1.5f);
  const Frame frame = Draw();
  frame.Keep("main-level-60");
  EXPECT_GT(frame.CountReference(110, 155, 195, 240, Gold), 1000);  // the current level's disc
  EXPECT_GT(frame.CountReference(480, 40, 560, 110, Teal), 600);    // the gem of the balance
}

TEST_F(WindowScreensTest, TheWinScreenShowsTheRewardAndTheClaimOffer) {
  Boot();
  Kel::Profile::SetLevel(5);
  Brimel::GameManager::Game()->OpenState<Kel::State_Main>(true);  // the home screen of level 6
  Pass(1.2f);
  Kel::PlayModel::result = {};
  Kel::PlayModel::result.gems = 25;
  Kel::PlayModel::result.keys = 1;
  WinWith(0);
  Pass(Kel::State_Win::kShotSeconds + 2.3f);  // shown, and the reward counted up
  const Frame frame = Draw();
  frame.Keep("win");
  EXPECT_GT(frame.CountReference(130, 940, 590, 1040, Green), 15000);  // the claim button
  EXPECT_GT(frame.CountReference(260, 444, 460, 644, Teal), 2500);     // the reward's gem
  EXPECT_GT(frame.CountReference(200, 190, 520, 340, Gold), 4000);     // the stars
}

}  // namespace window_screens
