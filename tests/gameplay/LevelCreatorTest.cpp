// Level generation on a small fixture of three themes: the theme choice, the segment plan of designed
// and generated levels, the stacks they build (written out as literal values: level shapes are a stored
// format), gem decisions, widening, the end obstacle and the central cylinder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "config/KelConfig.h"
#include "gameplay/Gem.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using Kel::KelConfig;
using Kel::LevelCreator;
using Kel::Obstacle;
using testing_support::FakeDevice;
using testing_support::Fixture;
using testing_support::TestApp;

namespace {

constexpr float kTop = -0.115f;  // half an obstacle below 0
constexpr float kPitch = 0.43f;

struct LevelCreatorTest : ::testing::Test {
  FakeDevice device;
  TestApp app{TestApp::Options{Fixture("levels")}};
  // Members are built in the order they are declared, so the app already exists when this object
  // is created. Moving the line above the app would create an object with no app behind it.
  engine::GameObject* stack = engine::GameObject::Create("ObstaclesParent");

  // The starting angle is static and keeps its value from one build to the next. Without this
  // reset, the turns a test expects would depend on which tests ran before it.
  LevelCreatorTest() { LevelCreator::rotOffset = 0; }

  // Runs the two steps in the order the code needs, theme first and then the stack for that theme.
  // Each call leaves rotOffset advanced, so a second build within one test starts at another
  // angle.
  LevelCreator::ObstacleList Build(int level) {
    return LevelCreator::CreateObstacles(level, LevelCreator::ChooseTheme(level), stack->transform);
  }
};

// The fixture's obstacle templates differ in their number of pieces.
std::string TemplateOf(const Obstacle* obstacle) {
  // The end obstacle is told by its name before any pieces are counted, so its number of children
  // doesn't matter here.
  if (obstacle->gameObject->name == "LevelEnd") return "LevelEnd";
  switch (obstacle->transform->ChildCount()) {
    case 2:
      return "Thin";
    case 3:
      return "Plain";
    case 4:
      // Two templates have four children, so the count alone can't separate them and the
      // template's own width decides. The exact comparison holds because 1.25 has an exact float
      // value.
      return obstacle->defaultScale.x == 1.25f ? "Wide" : "Spiky";
    default:
      return "?";
  }
}

bool HasGem(const Obstacle* obstacle) {
  // The entries are handles that may be empty, so each is tested before its gem is read.
  for (const auto& part : obstacle->parts)
    if (part && part->gem) return true;
  return false;
}

// Holds for rotations about the vertical axis alone, where y and w are the sine and cosine of half
// the angle. A turn of 300 degrees has y 0.5 and w -0.866: atan2 gives 150, doubled 300. The same
// rotation with both signs flipped gives -30, doubled -60, and the last line brings that back to
// 300 too.
float TurnOf(const engine::Transform* t) {
  // The angle about the vertical axis in 0..360, read from the rotation itself.
  const glm::quat q = t->LocalRotation();
  float degrees = glm::degrees(2.0f * std::atan2(q.y, q.w));
  // The remainder keeps the sign of its input, so a negative angle stays negative here and needs
  // the 360 added below.
  degrees = std::fmod(degrees, 360.0f);
  return degrees < 0 ? degrees + 360 : degrees;
}

struct Row {
  const char* name;
  const char* shape;
  float turn;  // degrees, 0..360
  float y;
  float widening;  // x and z scale over the template's
};

// Compares a built stack with its table row by row, from the top down. Position, turn and widening
// get small tolerances, while the height scale must match exactly because widening may touch x and
// z alone.
void ExpectStack(const LevelCreator::ObstacleList& stack, const std::vector<Row>& rows) {
  // Stops before the loop when the sizes differ, since the loop indexes both lists by the row
  // count. An ASSERT returns from this helper alone, so the calling test carries on after it.
  ASSERT_EQ(stack.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("obstacle " + std::to_string(i));
    const Obstacle* o = stack[i].Get();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->gameObject->name, rows[i].name);
    EXPECT_EQ(TemplateOf(o), rows[i].shape);
    // The small shift keeps a turn of zero from failing at the wrap. A reading of 359.9999 becomes
    // 0.0009 after the remainder and is compared with 0.001, where without the shift it would be
    // compared with 0.
    EXPECT_NEAR(std::fmod(TurnOf(o->transform) + 0.001f, 360.0f), rows[i].turn + 0.001f, 1e-3);
    EXPECT_NEAR(o->transform->LocalPosition().y, rows[i].y, 1e-4);
    // The scale is divided by the obstacle's own default, so one widening figure serves templates
    // of different widths.
    EXPECT_NEAR(o->transform->LocalScale().x / o->defaultScale.x, rows[i].widening, 1e-5);
    EXPECT_NEAR(o->transform->LocalScale().z / o->defaultScale.z, rows[i].widening, 1e-5);
    EXPECT_EQ(o->transform->LocalScale().y, o->defaultScale.y);
  }
}

TEST(IndexedListTest, HandsOutFromPositionOneAndWraps) {
  struct Case {
    std::vector<int> items;
    std::vector<int> expected;
  } cases[] = {
      {{4, 7, 9}, {7, 9, 4, 7, 9}},
      {{3}, {3, 3, 3}},
      {{5, 2}, {2, 5, 2}},
  };
  // The first item handed out is the second in the list: 4, 7, 9 gives 7, 9 and then wraps to 4.
  // With one item the start position wraps at once, so that item repeats.
  for (Case& c : cases) {
    LevelCreator::IndexedList list(c.items, 0);
    std::vector<int> got;
    for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(list.Next());
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(LevelCreatorTest, ThemesComeFromDesignedLevelsOrASeededShuffle) {
  EXPECT_EQ(LevelCreator::ChooseTheme(0), 1);  // the designed level names its theme
  // The designed level 1 leaves its theme to the shuffle, like a generated level.
  const int expected[] = {1, 1, 1, 2, 0, 2, 0, 0, 1};
  // Entry 0 of the table is a filler that lets the level serve as the index; the loop starts at 1.
  for (int level = 1; level <= 8; ++level)
    EXPECT_EQ(LevelCreator::ChooseTheme(level), expected[level]) << level;
  // Asking again for the same level must give the same theme, so the choice may not depend on how
  // often it was made.
  for (int round = 0; round < 3; ++round) EXPECT_EQ(LevelCreator::ChooseTheme(47), 2);
}

TEST_F(LevelCreatorTest, GeneratedPlansFollowTheCurvesAndTheSeededLists) {
  struct Case {
    int level, theme, maxDifficulty;
    std::vector<std::pair<int, int>> segments;  // difficulty, position
    float step;
  } cases[] = {
      {2, 0, 1, {{1, 0}, {1, 2}}, 10},
      {4, 0, 2, {{2, 1}, {2, 0}}, 20},
      {7, 0, 2, {{1, 2}, {2, 1}, {2, 0}}, 20},
      {8, 1, 3, {{2, 0}, {3, 0}, {3, 0}}, 30},
      {13, 0, 4, {{2, 1}, {3, 0}, {4, 0}}, 40},
      // 20 levels later: the same top difficulty, more segments (the count follows the level itself).
      {33, 0, 4, {{1, 1}, {2, 1}, {3, 1}, {4, 0}, {4, 0}}, 40},
      {47, 0, 2, {{1, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {2, 1}, {2, 0}}, 20},
      {47, 2, 2, {{1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}}, 20},
      {99,
       0,
       5,
       {{1, 2}, {1, 1}, {2, 1}, {2, 0}, {3, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 0}, {5, 0}, {5, 0}, {5, 0}},
       50},
  };
  // The theme is handed to the planner directly, not taken from ChooseTheme: level 2 is planned
  // with theme 0 although the shuffle gives it theme 1. The two rows for level 47 share their
  // difficulties, 1 three times and 2 four times, but differ in positions, because each theme has
  // its own segments to pick from.
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " theme " + std::to_string(c.theme));
    const LevelCreator::Plan plan = LevelCreator::PlanLevel(c.level, c.theme);
    EXPECT_FALSE(plan.designed);
    EXPECT_EQ(plan.maxDifficulty, c.maxDifficulty);
    ASSERT_EQ(plan.segments.size(), c.segments.size());
    for (size_t i = 0; i < c.segments.size(); ++i) {
      EXPECT_EQ(plan.segments[i].difficulty, c.segments[i].first) << i;
      EXPECT_EQ(plan.segments[i].id, c.segments[i].second) << i;
      // Every segment of a plan carries the same step, ten degrees for each point of the top
      // difficulty: 10 at difficulty 1 and 50 at 5.
      EXPECT_EQ(plan.segments[i].rotationOffset, c.step) << i;
    }
  }
}

TEST_F(LevelCreatorTest, SegmentCountsRoundHalvesToEven) {
  // The fixture's count curve is 2 + level / 10: levels 5, 15 and 25 fall on halves.
  EXPECT_EQ(LevelCreator::PlanLevel(5, 0).segments.size(), 2u);
  // The curve gives 3.5 here and 4.5 for level 25, and both become 4. Rounding halves up would
  // give 5 for level 25 and 3 for level 5, while cutting off the fraction would give 3 here.
  EXPECT_EQ(LevelCreator::PlanLevel(15, 0).segments.size(), 4u);
  EXPECT_EQ(LevelCreator::PlanLevel(25, 0).segments.size(), 4u);
}

TEST_F(LevelCreatorTest, ADesignedLevelBuildsItsSegmentsInOrder) {
  // Theme 1 is the one ChooseTheme returns for level 0, so this plan is the one that Build follows
  // below.
  const LevelCreator::Plan plan = LevelCreator::PlanLevel(0, 1);
  EXPECT_TRUE(plan.designed);
  ASSERT_EQ(plan.segments.size(), 2u);
  ExpectStack(Build(0), {
                            {"Obstacle_0", "Wide", 0, kTop, 1},
                            {"Obstacle_1", "Wide", 5, kTop - kPitch, 1},
                            {"Obstacle_2", "Wide", 10, kTop - 2 * kPitch, 1},
                            {"LevelEnd", "LevelEnd", 0, kTop - 3 * kPitch, 1},
                        });
}

TEST_F(LevelCreatorTest, AGeneratedLevelStacksItsPacksTurningAndWidening) {
  // Level 4: theme 0, top difficulty 2 (turns of 20 degrees), segments 1 and 0 of difficulty 2.
  // Segment 1 is two spiky rings, then five plain ones turning 45 degrees more each; segment 0 is two
  // plain rings. Theme 0 widens from 1 at the top to 2 at the bottom.
  Kel::KelConfig::Gameplay()->gem.respawnPossibility = 0;
  // The angle used by a ring is the sum of the steps before it. The spiky rings add 20 each,
  // reaching 40; each of the five plain rings then adds 20 + 45 = 65, giving 105, 170, 235, 300
  // and 365, which reads as 5. The widening grows by a tenth per obstacle, so the end obstacle,
  // the tenth, stands at 1.9. It takes the widening but not the turn.
  const std::vector<Row> expected = {
      {"Obstacle_0", "Spiky", 0, kTop, 1.0f},
      {"Obstacle_1", "Spiky", 20, kTop - 1 * kPitch, 1.1f},
      {"Obstacle_2", "Plain", 40, kTop - 2 * kPitch, 1.2f},
      {"Obstacle_3", "Plain", 105, kTop - 3 * kPitch, 1.3f},
      {"Obstacle_4", "Plain", 170, kTop - 4 * kPitch, 1.4f},
      {"Obstacle_5", "Plain", 235, kTop - 5 * kPitch, 1.5f},
      {"Obstacle_6", "Plain", 300, kTop - 6 * kPitch, 1.6f},
      {"Obstacle_7", "Plain", 5, kTop - 7 * kPitch, 1.7f},
      {"Obstacle_8", "Plain", 25, kTop - 8 * kPitch, 1.8f},
      {"LevelEnd", "LevelEnd", 0, kTop - 9 * kPitch, 1.9f},
  };
  // This local hides the fixture's member of the same name, which is why the parent check below
  // spells out this->stack.
  const auto stack = Build(4);
  ExpectStack(stack, expected);
  // The last entry is left out because the end obstacle hangs on the playground and not on the
  // stack's parent.
  for (size_t i = 0; i + 1 < stack.size(); ++i)
    EXPECT_EQ(stack[i]->transform->Parent(), this->stack->transform);
  EXPECT_EQ(stack.back()->transform->Parent(), Kel::PlayGround::Instance()->transform);
  // The sum is kept unwrapped: the last ring stood at 385 and its step of 20 is added after it.
  EXPECT_EQ(LevelCreator::rotOffset, 405);
}

TEST_F(LevelCreatorTest, TheStartingAngleCarriesOverButTheShapeRepeats) {
  const auto first = Build(4);
  // Copied before the second build, which moves the static value on again.
  const float carried = LevelCreator::rotOffset;
  const auto second = Build(4);
  ASSERT_EQ(first.size(), second.size());
  // The end obstacle is skipped: its turn is 0 whatever angle was carried over, so it would not
  // show the shift.
  for (size_t i = 0; i + 1 < first.size(); ++i) {
    EXPECT_EQ(TemplateOf(second[i].Get()), TemplateOf(first[i].Get()));
    // Two turns in 0..360 can differ by a negative amount, and adding 720 makes it positive before
    // the remainder. The first build leaves 405, so each ring of the second is expected 45 degrees
    // further on.
    EXPECT_NEAR(std::fmod(TurnOf(second[i]->transform) - TurnOf(first[i]->transform) + 720.0f, 360.0f),
                std::fmod(carried, 360.0f), 1e-3);
    EXPECT_EQ(second[i]->transform->LocalPosition(), first[i]->transform->LocalPosition());
  }
}

TEST_F(LevelCreatorTest, GemsGoToWholePacksLongerThanTheMinimum) {
  engine::Random::InitState(99);
  struct Case {
    float possibility;
    std::vector<bool> expected;  // per obstacle of level 4
  } cases[] = {
      // Only the five-ring pack is longer than the minimum of 4.
      {1, {false, false, true, true, true, true, true, false, false, false}},
      {0, {false, false, false, false, false, false, false, false, false, false}},
  };
  // The decision falls on a pack as a whole. Rings 7 and 8 look like the five before them but form
  // a pack of two, so they stay bare even at possibility 1.
  for (const Case& c : cases) {
    // The gem total adds up across builds, so it must go back to zero for each case.
    Kel::PlayModel::stats = {};
    KelConfig::Gameplay()->gem.respawnPossibility = c.possibility;
    const auto stack = Build(4);
    ASSERT_EQ(stack.size(), c.expected.size());
    int gems = 0;
    for (size_t i = 0; i < stack.size(); ++i) {
      EXPECT_EQ(HasGem(stack[i].Get()), c.expected[i]) << i;
      gems += c.expected[i] ? 1 : 0;
    }
    // No frame is stepped here, so the gems have not started and each is counted once, when it is
    // placed.
    EXPECT_EQ(Kel::PlayModel::stats.totalGems, gems);
  }
}

TEST_F(LevelCreatorTest, AGemSitsOnTheBreakablePartsGemSpotOnTheGemLayer) {
  KelConfig::Gameplay()->gem.respawnPossibility = 1;
  const auto stack = Build(4);
  // Ring 2 is the first of the five-ring pack, the one pack of level 4 long enough for gems. Its
  // first piece carries the gem and the loop at the end checks that no other piece does.
  const Obstacle* ring = stack[2].Get();
  const Kel::Part* part = ring->parts.front().Get();
  ASSERT_TRUE(part->gem);
  EXPECT_EQ(part->gem->transform->Parent(), part->gemSpawnPos.Get());
  EXPECT_EQ(part->gem->gameObject->layer, Kel::PhysicsLayer::Gem);
  for (size_t i = 1; i < ring->parts.size(); ++i) EXPECT_FALSE(ring->parts[i]->gem) << i;
}

TEST_F(LevelCreatorTest, WithoutSegmentsOnlyTheEndObstacleIsBuilt) {
  // A count of zero everywhere leaves the plan empty. The end obstacle then takes the top place,
  // where the first ring would have stood.
  KelConfig::Difficulty()->SegmentsCount = engine::AnimationCurve::Constant(0, 1, 0);
  const auto stack = Build(7);
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0]->gameObject->name, "LevelEnd");
  EXPECT_NEAR(stack[0]->transform->LocalPosition().y, kTop, 1e-6);
}

TEST_F(LevelCreatorTest, TheCylinderSpansTheStack) {
  engine::Transform* cylinder = LevelCreator::CreateCenteralCylinder(10, stack->transform);
  ASSERT_TRUE(cylinder);
  EXPECT_EQ(cylinder->gameObject->name, "LevelCenterCylinder");
  EXPECT_EQ(cylinder->Parent(), stack->transform);
  // Both figures are multiples of the 0.43 pitch: a scale of seven and a centre three below zero.
  // For ten rings, the centre less the scale is -4.30, exactly ten pitches down.
  EXPECT_NEAR(cylinder->LocalScale().y, 3.01f, 1e-5);
  EXPECT_NEAR(cylinder->LocalPosition().y, -1.29f, 1e-5);
  EXPECT_EQ(cylinder->LocalScale().x, 0.6f);
  EXPECT_EQ(cylinder->LocalScale().z, 0.6f);
}

}  // namespace

namespace {

TEST(ShippedLevelsTest, EveryLevelBuildsFromTheShippedContent) {
  FakeDevice device;
  TestApp app;
  // Errors are gathered during the loop and judged after it, so a bad level does not keep the
  // later ones from being built.
  testing_support::LogRecorder log;
  for (int level = 0; level <= 200; ++level) {
    engine::GameObject* stack = engine::GameObject::Create("ObstaclesParent");
    const auto built =
        LevelCreator::CreateObstacles(level, LevelCreator::ChooseTheme(level), stack->transform);
    EXPECT_GE(built.size(), 2u) << level;  // at least one ring and the end obstacle
    // The end obstacle is taken off the count, leaving the number of rings.
    EXPECT_TRUE(LevelCreator::CreateCenteralCylinder(static_cast<int>(built.size()) - 1, stack->transform));
    // Destroying the parent takes its rings along and empties their handles. The end obstacle
    // hangs elsewhere and survives this, so the loop below removes whatever is still alive;
    // otherwise every level would leave objects behind for the next.
    engine::DestroyImmediate(stack);
    for (const auto& o : built)
      if (o) engine::DestroyImmediate(o->gameObject);
  }
  for (const auto& [level, line] : log.lines) EXPECT_NE(level, engine::LogLevel::Error) << line;
}

}  // namespace

// The game's layer numbers are constants in code; their names come from the shipped project settings,
// and the two must agree or templates naming a layer would land on another one.
TEST(ShippedLayersTest, TheProjectSettingsNameTheGamesLayerNumbers) {
  TestApp app;
  // The names must be spelt as the project settings spell them, "Derbis" included, because the
  // lookup goes by name.
  const std::pair<const char*, int> layers[] = {
      {"Hero", Kel::PhysicsLayer::Hero},
      {"Gem", Kel::PhysicsLayer::Gem},
      {"Key", Kel::PhysicsLayer::Key},
      {"Derbis", Kel::PhysicsLayer::Part::Debris},
      {"Breakable", Kel::PhysicsLayer::Part::Breakable},
      {"DeathZone", Kel::PhysicsLayer::Part::DeathZone},
  };
  for (const auto& [name, number] : layers) EXPECT_EQ(engine::Layers::NameToLayer(name), number) << name;
}
