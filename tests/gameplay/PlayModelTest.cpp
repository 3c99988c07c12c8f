// The play model: Reset and Finished, and preparing it for the profile's level (name, reward roll,
// the level's seeded colour set, the debug log line).
#include <gtest/gtest.h>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "config/LevelColorConfig.h"
#include "gameplay/PlayModel.h"
#include "progress/Profile.h"
#include "screens/main/State_Main.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using Kel::PlayModel;
using testing_support::FakeDevice;
using testing_support::Fixture;
using testing_support::LogRecorder;
using testing_support::TestApp;

namespace {

// PlayModel's state is static and outlives a test, so each field checked after Reset is first
// given a value different from the one expected, except uiColor and centerColor, which are only
// compared with their defaults.
TEST(PlayModelTest, ResetClearsTheAttemptButKeepsBoostThemeAndReward) {
  PlayModel::heroId = 3;
  PlayModel::boostId = 2;
  PlayModel::themeId = 1;
  // The first two values are keys and gems, read back below as 1 and 20 to show that Reset leaves
  // the reward alone.
  PlayModel::result = {1, 20, 0, 0};
  PlayModel::stats.killObstacles = 9;
  PlayModel::stats.isImortal = true;
  PlayModel::level.index = 12;
  // Empty lambdas are enough here: a std::function holding one tests true, so the check after
  // Reset can tell a cleared handler from one left set.
  PlayModel::onWin = [](std::function<void()>) {};
  PlayModel::onLosed = [](std::function<void()>) {};
  PlayModel::onLosing = [](std::function<void(bool)>) {};
  PlayModel::onLeave = [](std::function<void(bool)>) {};

  PlayModel::Reset();
  EXPECT_EQ(PlayModel::heroId, 0);
  EXPECT_EQ(PlayModel::stats.killObstacles, 0);
  EXPECT_FALSE(PlayModel::stats.isImortal);
  EXPECT_EQ(PlayModel::level.index, 0);
  EXPECT_EQ(PlayModel::level.uiColor, engine::Color::White());
  EXPECT_EQ(PlayModel::level.centerColor, engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FALSE(PlayModel::onWin || PlayModel::onLosed || PlayModel::onLosing || PlayModel::onLeave);
  EXPECT_EQ(PlayModel::boostId, 2);
  EXPECT_EQ(PlayModel::themeId, 1);
  EXPECT_EQ(PlayModel::result.keys, 1);
  EXPECT_EQ(PlayModel::result.gems, 20);
}

// Finished adds grabGems to the gems without clearing it, so a repeated call pays again: 10 + 0 =
// 10, then 10 + 4 + 4 = 18.
TEST(PlayModelTest, FinishedAddsTheCollectedGemsEachTime) {
  PlayModel::result = {0, 10, 0, 0};
  PlayModel::stats.grabGems = 0;
  PlayModel::Finished();
  EXPECT_EQ(PlayModel::result.gems, 10);
  PlayModel::stats.grabGems = 4;
  PlayModel::Finished();
  PlayModel::Finished();
  EXPECT_EQ(PlayModel::result.gems, 18);
}

// Members are built in order and destroyed in reverse, so the device exists before the app starts
// and until after it has gone.
struct LevelModelTest : ::testing::Test {
  FakeDevice device;
  TestApp app{TestApp::Options{Fixture("levels")}};
};

TEST_F(LevelModelTest, ThePreparedModelTakesTheProfilesLevelRewardAndColours) {
  // The profile's level counts from 0 and the shown name from 1, so 41 gives "Level 42".
  struct Case {
    int level;
    const char* name;
  } cases[] = {{0, "Level 1"}, {41, "Level 42"}};
  for (const Case& c : cases) {
    // The profile must be filled before ResetLevelModel, which takes the level, hero and boost
    // from it.
    Kel::Profile::SetLevel(c.level);
    Kel::Profile::SetHero(2);
    Kel::Profile::SetBoost(1);
    // Gems left from an earlier attempt: they must be back at 0 and must not be added to the
    // rolled 7.
    PlayModel::stats.grabGems = 5;
    Kel::State_Main::ResetLevelModel();
    EXPECT_EQ(PlayModel::level.name, c.name);
    EXPECT_EQ(PlayModel::level.index, c.level);
    EXPECT_EQ(PlayModel::heroId, 2);
    EXPECT_EQ(PlayModel::boostId, 1);
    EXPECT_EQ(PlayModel::stats.grabGems, 0);
    EXPECT_EQ(PlayModel::result.gems, 7);  // the fixture's level-end table always gives 7 gems

    const auto colors = Kel::KelFactory::Levels::LevelsColor::Get(c.level);
    const Kel::LevelModel& model = PlayModel::level;
    // Compares addresses, not colours: an equal copy of the sky colour would fail.
    EXPECT_EQ(model.skyColor.get(), &colors->skyColor);  // shared with the asset
    EXPECT_EQ(model.uiColor, colors->uiColor);
    EXPECT_EQ(model.centerColor, colors->centerColor);
    EXPECT_EQ(model.deathZonePart, colors->deathZoneColor);
    EXPECT_EQ(model.deathZonePartDown, colors->deathZoneColorDown);
    EXPECT_EQ(model.breakablePart, colors->breakableColor);
    EXPECT_EQ(model.breakablePartDown, colors->breakableColorDown);
    EXPECT_EQ(model.wallColor, engine::Color(0.5f, 0.5f, 0.5f, 1));
  }
}

TEST_F(LevelModelTest, TheModelIsLoggedOnlyInDebugMode) {
  Kel::Profile::SetLevel(41);
  {
    // The inner scope destroys this recorder before debug mode goes on and the second one is made.
    LogRecorder log;
    Kel::State_Main::ResetLevelModel();
    EXPECT_FALSE(log.HasLine("PlayModel:"));
  }
  Kel::KelConfig::SetDebugMode(true);
  LogRecorder log;
  Kel::State_Main::ResetLevelModel();
  // Asserted, so the field checks below run only once the model's opening line was logged.
  ASSERT_TRUE(log.HasLine("PlayModel:{"));
  EXPECT_TRUE(log.HasLine("\"name\": \"Level 42\""));
  EXPECT_TRUE(log.HasLine("\"skyColor\": {"));
  EXPECT_TRUE(log.HasLine("\"breakablePartDown\""));
}

}  // namespace
