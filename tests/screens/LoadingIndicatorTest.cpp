// The loading dots: a wave that crosses the row and rests, and that keeps moving on real time while
// the game is paused.
#include "screens/boot/LoadingIndicator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "screens/boot/Popup_Loading.h"
#include "support/GameLaunch.h"
#include "support/TestApp.h"

using Kel::LoadingIndicator;
using namespace testing_support;

namespace {

TEST(LoadingIndicator, TheWaveCrossesTheRowThenRests) {
  LoadingIndicator indicator;
  indicator.cycle = 1;
  EXPECT_NEAR(indicator.WaveAt(0, 5, 0.25), 1.0f, 1e-5);  // the first dot peaks a quarter in
  EXPECT_NEAR(indicator.WaveAt(4, 5, 0.25), 0.0f, 1e-5);  // the last has not risen yet
  EXPECT_GT(indicator.WaveAt(4, 5, 0.6), 0.5f);
  for (int dot = 0; dot < 5; ++dot) {
    EXPECT_EQ(indicator.WaveAt(dot, 5, 0.95), 0.0f) << dot;  // the row rests at the end of a cycle
    EXPECT_GE(indicator.WaveAt(dot, 5, 0.3), 0.0f);
    EXPECT_LE(indicator.WaveAt(dot, 5, 0.3), 1.0f);
  }
  EXPECT_FLOAT_EQ(indicator.WaveAt(2, 5, 0.4), indicator.WaveAt(2, 5, 1.4));  // it repeats
}

TEST(LoadingIndicator, TheDotsOfTheLoadingPopupMoveEvenWhileTheGameIsPaused) {
  TestApp app;
  ASSERT_TRUE(LaunchGame(app));
  app.Step(2);
  engine::GameObject* dot = app.Find("Game/Canvas/Popup_Loading/Default/Indicator/Dot0");
  ASSERT_NE(dot, nullptr);
  auto* rect = static_cast<engine::RectTransform*>(dot->transform);
  engine::Time::SetTimeScale(0);
  std::vector<float> heights;
  for (int i = 0; i < 12; ++i) {
    app.Step(6);
    heights.push_back(rect->AnchoredPosition().y);
  }
  engine::Time::SetTimeScale(1);
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  EXPECT_EQ(*low, 0.0f);
  EXPECT_GT(*high, 10.0f);
}

}  // namespace
