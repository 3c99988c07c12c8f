// The daily-reward button in a real window, read back as pixels: a dark pill under the chest while it
// counts down, a gold one once the chest is due, and dark again when the clock is moved back (the
// ready clip leaves no gold behind). The frames are kept in the build folder's screenshots/ (daily-reward-*).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "frame/GameManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/OnlineTimer.h"
#include "screens/main/UiDailyReward.h"
#include "support/ConfigSupport.h"
#include "support/FakeDeviceClock.h"
#include "support/Palette.h"
#include "support/ProgressSupport.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

// Named apart from the other window tests of this folder, which build as one unit.
namespace window_daily_reward {

using Timer = Brimel::Online::Timer;

constexpr int kWidth = 540, kHeight = 960;  // the reference 720 by 1280 at three quarters

// Pixels of the button's pill (the template's place, at three quarters) that pass `test`.
template <class Test>
int InPill(const testing_support::Picture& frame, Test test) {
  return frame.Count(20, 266, 181, 288, test);
}

bool Dark(const uint8_t* p) {  // the pill's #2E3A4D
  return std::abs(p[0] - 0x2E) < 25 && std::abs(p[1] - 0x3A) < 25 && std::abs(p[2] - 0x4D) < 25;
}

struct WindowDailyRewardTest : testing_support::WindowTest {
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    clock.Move(0.5);  // the button's checks fall inside clock seconds
    app = std::make_unique<testing_support::TestApp>();
    view = std::make_unique<testing_support::WindowView>(kWidth, kHeight);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
    auto prefab = engine::Service<engine::ResourceStore>().Load<engine::Prefab>("Menus/UiDailyReward");
    ASSERT_TRUE(prefab);
    ASSERT_TRUE(engine::Instantiate(prefab->Root(), Brimel::GameManager::Game()->Canvas()->transform));
    app->Step();
  }
  void TearDown() override {
    view.reset();
    app.reset();
  }
  void Pass(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      clock.Move(1.0 / 60);
      app->Step(1, 1.0f / 60);
    }
  }
  testing_support::Picture Draw() { return view->Draw(); }

  testing_support::FakeDevice device;
  testing_support::FakeDeviceClock clock;
  std::unique_ptr<testing_support::TestApp> app;
  std::unique_ptr<testing_support::WindowView> view;
};

namespace palette = testing_support::palette;

TEST_F(WindowDailyRewardTest, ThePillIsDarkWhileCountingGoldWhenDueAndDarkAgainWhenTheClockGoesBack) {
  const auto daily = Kel::KelConfig::DailyReward();
  Pass(1);
  const testing_support::Picture counting = Draw();
  counting.Keep("daily-reward-countdown");
  EXPECT_GT(InPill(counting, Dark), 1500);
  EXPECT_EQ(InPill(counting, palette::Amber), 0);

  clock.Move(Timer::GetRemainSeconds(daily->timerId, static_cast<float>(daily->interval)));
  Pass(1.3f);  // the next check, and the clip under way
  const testing_support::Picture ready = Draw();
  ready.Keep("daily-reward-ready");
  EXPECT_GT(InPill(ready, palette::Amber), 1500);
  EXPECT_LT(InPill(ready, Dark), 100);

  clock.Move(-3600);
  Pass(1);
  const testing_support::Picture back = Draw();
  back.Keep("daily-reward-clock-back");
  EXPECT_GT(InPill(back, Dark), 1500);
  EXPECT_EQ(InPill(back, palette::Amber), 0);
}

}  // namespace window_daily_reward
