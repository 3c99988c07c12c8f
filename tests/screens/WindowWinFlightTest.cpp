// The win screen of the real game in a real window (under Xvfb, as scripts/test runs them), read back
// as pixels while the paid reward is in flight: the gems fly from the reward up to the balance in the
// top bar, which counts them in as they land, and the key flies from the key reward to the key slots on
// the left, which light as it lands. The frame in flight is kept in the build folder as
// screenshots/win-gems.png. Skips when there is no display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/UiResourceParticle.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "progress/Profile.h"
#include "screens/main/State_Main.h"
#include "screens/main/UiGemBalance.h"
#include "screens/views/UiKeysView.h"
#include "screens/win/State_Win.h"
#include "support/Palette.h"
#include "support/ScreenFlow.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

// Named apart from the other window tests of this folder, which build as one unit.
namespace window_win_flight {

constexpr int kWidth = 540, kHeight = 960;  // the reference 720 by 1280 at three quarters

class WindowWinFlightTest : public testing_support::WindowFixture<testing_support::ScreenFlow> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    view = std::make_unique<testing_support::WindowView>(kWidth, kHeight);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
  }
  void TearDown() override { view.reset(); }
  testing_support::Picture Draw() { return view->Draw(); }
  engine::GameObject* At(const std::string& path) const { return app.Find(std::string(kWin) + "/" + path); }

  std::unique_ptr<testing_support::WindowView> view;
};

TEST_F(WindowWinFlightTest, ThePaidGemsFlyToTheBalanceAndTheKeyToItsSlot) {
  Boot();
  Kel::Profile::SetLevel(5);
  Brimel::GameManager::Game()->OpenState<Kel::State_Main>(true);  // the home screen of level 6
  Pass(1.2f);
  Kel::PlayModel::result = {};
  Kel::PlayModel::result.gems = 25;
  Kel::PlayModel::result.keys = 1;
  const int gems = Kel::Profile::Gems(), keys = Kel::Profile::Keys();
  ASSERT_LT(keys, 3) << "a slot is left to light";
  WinWith(0);
  Pass(Kel::State_Win::kShotSeconds + 1.3f);
  auto* balance = At("TopBar/Gems")->GetComponent<Kel::UiGemBalance>();
  auto* slots = At("TopBar/Keys")->GetComponent<Kel::UiKeysView>();
  ASSERT_NE(balance, nullptr);
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(balance->Shown(), gems);
  EXPECT_EQ(slots->Shown(), keys);

  // Where the gems and the key pass on their way up (the sky over the title for the gems, the left of
  // the reward for the key), there is no gem or key before they set off.
  const auto gemsOnTheWay = [](const testing_support::Picture& f) {
    return f.CountReference(380, 130, 640, 440, testing_support::palette::Teal);
  };
  const auto keysOnTheWay = [](const testing_support::Picture& f) {
    return f.CountReference(20, 340, 460, 800, testing_support::palette::Gold);
  };
  const testing_support::Picture before = Draw();
  EXPECT_LT(gemsOnTheWay(before), 50);
  EXPECT_LT(keysOnTheWay(before), 50);

  ASSERT_TRUE(ui.ClickButton(std::string(kWin) + "/Buttons/No"));
  Pass(0.7f);  // the gems have set off and are past half way
  const testing_support::Picture flight = Draw();
  flight.Keep("win-gems");
  EXPECT_GT(gemsOnTheWay(flight), 2500);
  EXPECT_GT(keysOnTheWay(flight), 200);
  EXPECT_LT(balance->Shown(), gems + 25) << "the balance counts the gems in as they land";
  EXPECT_EQ(slots->Shown(), keys) << "the key is still on its way";

  Pass(1.0f);  // every flight has landed
  EXPECT_EQ(balance->Shown(), gems + 25);
  EXPECT_EQ(slots->Shown(), keys + 1);
  const testing_support::Picture landed = Draw();
  EXPECT_LT(gemsOnTheWay(landed), 50);
  // The lit slot: a gold key where the slot was a faint outline.
  EXPECT_GT(
      landed.CountReference(28 + 70 * keys, 40, 28 + 70 * keys + 70, 110, testing_support::palette::Gold),
      flight.CountReference(28 + 70 * keys, 40, 28 + 70 * keys + 70, 110, testing_support::palette::Gold) +
          120);
}

}  // namespace window_win_flight
