// The home and win screens of the real game in a real window, read back as pixels: the home screen's
// top bar, buttons and start hint over the level's tower, and the win screen's reward, claim offer and
// balance over the finish shot, in a phone's window and in a landscape one. The frames are kept in the
// build folder's screenshots/ (main, main-level-60, win, main-landscape, win-landscape).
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
#include "support/Palette.h"
#include "support/ScreenFlow.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

// Named apart from the other window tests of this folder, which build as one unit.
namespace window_screens {

namespace palette = testing_support::palette;

constexpr int kWidth = 540, kHeight = 960;  // the reference 720 by 1280 at three quarters

bool Violet(const uint8_t* p) {  // the hint's outline
  return p[0] < 140 && p[1] < 90 && p[2] > p[1] + 30;
}
bool Orange(const uint8_t* p) {  // the shop's pill
  return p[0] > 220 && p[1] > 100 && p[1] < 170 && p[2] < 100;
}
bool Green(const uint8_t* p) {  // the claim button
  return p[0] < 90 && p[1] > 150 && p[2] > 70 && p[2] < 140;
}

class WindowScreensTest : public testing_support::WindowFixture<testing_support::ScreenFlow> {
 protected:
  virtual int Width() const { return kWidth; }
  virtual int Height() const { return kHeight; }
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    view = std::make_unique<testing_support::WindowView>(Width(), Height());
    ASSERT_TRUE(view->IsOpen()) << view->Error();
  }
  void TearDown() override { view.reset(); }
  testing_support::Picture Draw() { return view->Draw(); }

  std::unique_ptr<testing_support::WindowView> view;
};

TEST_F(WindowScreensTest, TheHomeScreenShowsItsBarsButtonsAndHintOverTheTower) {
  Boot();
  Pass(1.5f);  // the show motions are over
  const testing_support::Picture frame = Draw();
  frame.Keep("main");
  EXPECT_GT(frame.CountReference(480, 40, 560, 110, palette::Teal), 600);    // the gem of the balance
  EXPECT_GT(frame.CountReference(110, 155, 195, 240, palette::Gold), 1500);  // the current level's disc
  EXPECT_GT(frame.CountReference(560, 440, 700, 500, Orange), 1300);  // the pill round the outlined SHOP
  // The hint's letters: their deep violet outline, whatever the level's sky behind them.
  EXPECT_GT(frame.CountReference(160, 1180, 560, 1250, Violet), 1500);
}

TEST_F(WindowScreensTest, TheHomeScreenOfALaterLevelShowsItsNumberInTheDisc) {
  Boot();
  Kel::Profile::SetLevel(59);
  Brimel::GameManager::Game()->OpenState<Kel::State_Main>(true);  // the home screen of level 60
  Pass(1.5f);
  const testing_support::Picture frame = Draw();
  frame.Keep("main-level-60");
  EXPECT_GT(frame.CountReference(110, 155, 195, 240, palette::Gold), 1000);  // the current level's disc
  EXPECT_GT(frame.CountReference(480, 40, 560, 110, palette::Teal), 600);    // the gem of the balance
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
  const testing_support::Picture frame = Draw();
  frame.Keep("win");
  EXPECT_GT(frame.CountReference(130, 940, 590, 1040, Green), 15000);        // the claim button
  EXPECT_GT(frame.CountReference(260, 444, 460, 644, palette::Teal), 2500);  // the reward's gem
  EXPECT_GT(frame.CountReference(200, 190, 520, 340, palette::Gold), 4000);  // the stars
}

// A desktop browser's window: the screens in a portrait column in the middle, the sky and the tower
// framed as on a phone behind them; nothing of the UI reaches the sides (kept as main-landscape and
// win-landscape).
class WindowScreensLandscapeTest : public WindowScreensTest {
 protected:
  static constexpr int kWide = 1280, kLow = 720;
  int Width() const override { return kWide; }
  int Height() const override { return kLow; }
  // A box of the 720 by 1280 design, in the column's pixels (405 wide from x 437).
  template <class Test>
  int InColumn(const testing_support::Picture& f, int x0, int y0, int x1, int y1, Test test) const {
    const float scale = 720.0f / 1280.0f;
    const auto x = [&](int u) { return 437 + static_cast<int>(static_cast<float>(u) * scale); };
    const auto y = [&](int u) { return static_cast<int>(static_cast<float>(u) * scale); };
    return f.Count(x(x0), y(y0), x(x1), y(y1), test);
  }
  // UI colours at the sides, beyond the column and the tower.
  static int AtTheSides(const testing_support::Picture& f, bool (*test)(const uint8_t*)) {
    return f.Count(0, 0, 300, kLow, test) + f.Count(kWide - 300, 0, kWide, kLow, test);
  }
};

TEST_F(WindowScreensLandscapeTest, TheHomeScreenStandsInAPortraitColumn) {
  Boot();
  Pass(1.5f);
  const testing_support::Picture frame = Draw();
  frame.Keep("main-landscape");
  EXPECT_GT(InColumn(frame, 480, 40, 560, 110, palette::Teal), 150);   // the gem of the balance
  EXPECT_GT(InColumn(frame, 110, 155, 195, 240, palette::Gold), 400);  // the current level's disc
  EXPECT_GT(InColumn(frame, 560, 440, 700, 500, Orange), 400);         // the shop's pill
  EXPECT_GT(InColumn(frame, 160, 1180, 560, 1250, Violet), 400);       // the hint's outlined letters
  for (auto* test : {palette::Teal, palette::Gold, Orange, Green}) EXPECT_EQ(AtTheSides(frame, test), 0);
}

TEST_F(WindowScreensLandscapeTest, TheWinScreenStandsInAPortraitColumn) {
  Boot();
  Kel::Profile::SetLevel(5);
  Brimel::GameManager::Game()->OpenState<Kel::State_Main>(true);
  Pass(1.2f);
  const testing_support::Picture home = Draw();
  Kel::PlayModel::result = {};
  Kel::PlayModel::result.gems = 25;
  Kel::PlayModel::result.keys = 1;
  WinWith(0);
  Pass(Kel::State_Win::kShotSeconds + 2.3f);  // shown, and the reward counted up
  const testing_support::Picture frame = Draw();
  frame.Keep("win-landscape");
  EXPECT_GT(InColumn(frame, 130, 940, 590, 1040, Green), 4000);         // the claim button
  EXPECT_GT(InColumn(frame, 200, 190, 520, 340, palette::Gold), 1200);  // the stars
  for (auto* test : {palette::Teal, Orange, Green}) EXPECT_EQ(AtTheSides(frame, test), 0);
  // The screen's shade dims the whole window, the sky at the sides too, not a strip in the middle.
  const auto sideLight = [](const testing_support::Picture& f) {
    long sum = 0;
    for (int y = 0; y < kLow; y += 8)
      for (const int x : {4, 100, kWide - 100, kWide - 4}) {
        const uint8_t* p = f.At(x, y);
        sum += p[0] + p[1] + p[2];
      }
    return sum;
  };
  EXPECT_LT(sideLight(frame), sideLight(home) * 3 / 4);
}

}  // namespace window_screens
