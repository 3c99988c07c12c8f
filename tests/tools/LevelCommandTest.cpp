// `ringfall-cli level N`: the level inspector on the levels fixture, as a separate process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

using testing_support::ProgramRun;

// Options for the whole program come before the command's name, and `arguments` follow it as the
// level's own.
ProgramRun Level(const std::string& arguments) {
  return testing_support::RunProgram(
      "ringfall-cli", "--resources " + testing_support::Fixture("levels") + " level " + arguments);
}

// Works on a copy, so the caller's JSON keeps its gems. What is left must be equal from run to
// run.
nlohmann::json Stack(const nlohmann::json& level) {
  nlohmann::json stack = level;
  for (auto& o : stack["obstacles"]) o.erase("gems");  // gems are drawn anew each run
  return stack;
}

TEST(LevelCommand, JsonNamesTheStackTopFirst) {
  const ProgramRun run = Level("4 --json");
  ASSERT_EQ(run.status, 0) << run.output;
  const nlohmann::json level = nlohmann::json::parse(run.output);
  for (const char* key : {"level", "theme", "designed", "maxDifficulty", "segments", "obstacles", "cylinder"})
    EXPECT_TRUE(level.contains(key)) << key;
  EXPECT_EQ(level["level"], 4);
  EXPECT_EQ(level["theme"], 0);
  EXPECT_EQ(level["designed"], false);
  EXPECT_EQ(level["maxDifficulty"], 2);
  ASSERT_EQ(level["segments"].size(), 2u);
  EXPECT_EQ(level["segments"][0]["path"], "Game/Segments/Theme_0/Difficulty_2/Segment_1");
  const auto& obstacles = level["obstacles"];
  // Nine obstacles and the LevelEnd, which is last and so at the bottom.
  ASSERT_EQ(obstacles.size(), 10u);
  const char* templates[] = {"Obstacle_1_Spiky", "Obstacle_1_Spiky", "Obstacle_0_Plain", "Obstacle_0_Plain",
                             "Obstacle_0_Plain", "Obstacle_0_Plain", "Obstacle_0_Plain", "Obstacle_0_Plain",
                             "Obstacle_0_Plain", "LevelEnd"};
  // Degrees, kept within a full turn. The first three are 20 apart, then the plain ones are 65
  // apart: 300 + 65 = 365 comes out as 5. The last obstacle is 20 further on, and the LevelEnd is
  // at 0.
  const float rotations[] = {0, 20, 40, 105, 170, 235, 300, 5, 25, 0};
  for (size_t i = 0; i < obstacles.size(); ++i) {
    EXPECT_EQ(obstacles[i]["template"], templates[i]) << i;
    EXPECT_NEAR(obstacles[i]["rotation"].get<float>(), rotations[i], 1e-3) << i;
    // Each obstacle is 0.43 below the one before: the first at -0.115, the tenth at -0.115 - 9 *
    // 0.43 = -3.985.
    EXPECT_NEAR(obstacles[i]["y"].get<float>(), -0.115f - 0.43f * static_cast<float>(i), 1e-4) << i;
    EXPECT_TRUE(obstacles[i]["gems"].is_boolean());
  }
  EXPECT_EQ(obstacles[9]["name"], "LevelEnd");
  // Half of 13 steps of 0.43, which is 2.795: three steps more than the ten entries of the stack.
  EXPECT_NEAR(level["cylinder"]["scaleY"].get<float>(), 0.43f * 13 * 0.5f, 1e-4);
}

// Two separate processes share no random state, so equal stacks mean that the level number alone
// settles the layout on the same resources.
TEST(LevelCommand, TheSameNumberPrintsTheSameStack) {
  const ProgramRun first = Level("7 --json");
  const ProgramRun second = Level("7 --json");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(Stack(nlohmann::json::parse(first.output)), Stack(nlohmann::json::parse(second.output)));
}

TEST(LevelCommand, TextNamesTheLevelAndEveryObstacle) {
  const ProgramRun run = Level("0");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("level 0: theme 1, designed, max difficulty 2, 2 segments\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Obstacle_2    Obstacle_0_Wide"), std::string::npos) << run.output;
  // The same measure as in the JSON test: 7 steps of 0.43, halved, are 1.505, and 0.215 is half a
  // step.
  EXPECT_NE(run.output.find("cylinder: scale y 1.505, y 0.215"), std::string::npos) << run.output;
}

TEST(LevelCommand, ABadNumberIsOneLineAndExit2) {
  // No number at all, a negative one, a fraction, and digits followed by letters. "-3" must be
  // taken as a bad number and not as an option, and "12abc" must not pass as 12.
  for (const char* bad : {"x", "-3", "4.5", "12abc"}) {
    const ProgramRun run = Level(bad);
    EXPECT_EQ(run.status, 2) << bad;
    // Compared whole, so a usage text or a second message would fail the test.
    EXPECT_EQ(run.output, "level: '" + std::string(bad) + "' is not a level number (0 or more)\n") << bad;
  }
}

}  // namespace
