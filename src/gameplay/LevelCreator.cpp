/*
 * Builds a level in two stages: PlanLevel settles which segments come in what order, without
 * creating game objects, and CreateObstacles then clones the obstacles of those picks from the top
 * down. The static posOffset, rotOffset and index act as a cursor that CreateObstaclesOfSegment
 * moves on with each clone, so segments have to be built in plan order. The end obstacle takes the
 * height the cursor has reached, and the theme's widening follows.
 */
#include "gameplay/LevelCreator.h"

#include <algorithm>
#include <string>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "config/LevelConfig.h"
#include "config/SegmentConfig.h"
#include "config/ThemeConfig.h"
#include "frame/GameObjectEx.h"
#include "frame/MonoEx.h"
#include "gameplay/Obstacle.h"
#include "gameplay/PlayGround.h"
#include "platform/core/Random.h"
#include "platform/core/SeededRandom.h"
#include "platform/log/Log.h"

namespace Kel {

namespace {

constexpr int kDifficulties = LevelCreator::kDifficulties;

// 0, 1, ..., count - 1 shuffled by `randomer`.
std::vector<int> ShuffledRange(int count, engine::SeededRandom& randomer) {
  std::vector<int> list(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) list[static_cast<size_t>(i)] = i;
  Brimel::MonoEx::Shuffle(list, &randomer);
  return list;
}

// The top difficulty of a generated level: 1 for a curve value of 0, 5 for 1.
int MaxDifficulty(const Config::Difficulty& difficulty, int level) {
  int cycle = difficulty.numberOfLevels;
  if (cycle <= 0) {
    engine::Log::Error("LevelCreator: numberOfLevels must be above 0, not {}", cycle);
    cycle = 1;
  }
  // The level wraps within the cycle, so the curve is read from 0 to just below 1: with 10 levels,
  // level 9 reads 0.9 and level 10 starts again at 0.
  const float position = static_cast<float>(level % cycle) / static_cast<float>(cycle);
  const int m = Brimel::MonoEx::ToInt(difficulty.curveAllLevels.Evaluate(position) * 4 + 1);
  if (m < 1 || m > kDifficulties) {
    engine::Log::Error("LevelCreator: curveAllLevels gives difficulty {} for level {}; kept within 1..5", m,
                       level);
    // PlanLevel uses the result to index its lists and RotationStep to index the offsets, so it
    // must stay in range even when the curve does not.
    return std::clamp(m, 1, kDifficulties);
  }
  return m;
}

// Entry 0 belongs to difficulty 1. A list that is too short lends its last entry: with three
// entries, difficulty 5 turns by the third.
float RotationStep(const Config::Difficulty& difficulty, int maxDifficulty) {
  const std::vector<int>& offsets = difficulty.rotationOffsets;
  if (static_cast<int>(offsets.size()) >= maxDifficulty)
    return static_cast<float>(offsets[maxDifficulty - 1]);
  engine::Log::Error("LevelCreator: rotationOffsets holds {} entries, difficulty {} needs one",
                     offsets.size(), maxDifficulty);
  return offsets.empty() ? 0.0f : static_cast<float>(offsets.back());
}

}  // namespace

int LevelCreator::IndexedList::Next() {
  // The caller cannot tell this 0 from a real item 0; a missing segment only shows when
  // CreateObstacles looks it up.
  if (items.empty()) return 0;
  // The index moves before the read, so a list started at 0 hands out its second item first: three
  // items come from positions 1, 2, 0.
  ++index;
  return items[static_cast<size_t>(index % static_cast<int>(items.size()))];
}

float LevelCreator::Pitch() {
  const auto& obstacle = KelConfig::StaticData().obstacle;
  return obstacle.hieght + obstacle.margin;
}

int LevelCreator::ChooseTheme(int level) {
  if (KelFactory::Levels::LevelsConfig::Exist(level)) {
    const auto designed = KelFactory::Levels::LevelsConfig::Get(level);
    if (designed && designed->theme != -1) return designed->theme;
  }
  const int themes = static_cast<int>(KelFactory::Themes::All().size());
  if (themes == 0) {
    engine::Log::Error("LevelCreator: there are no themes in {}", KelFactory::kThemesFolder);
    return 0;
  }
  // The level number is the seed, so a level keeps its theme as long as the number of themes stays
  // the same.
  engine::SeededRandom randomer(level);
  return ShuffledRange(themes, randomer).front();
}

LevelCreator::Plan LevelCreator::PlanLevel(int level, int theme) {
  Plan plan;
  if (KelFactory::Levels::LevelsConfig::Exist(level)) {
    plan.designed = true;
    const auto config = KelFactory::Levels::LevelsConfig::Get(level);
    // The plan stays marked as designed but holds no segments, so CreateObstacles goes straight on
    // to the end obstacle.
    if (!config) return plan;
    for (const LevelConfig::SegmentId& s : config->segments) {
      plan.segments.push_back({s.difficulty, s.id, config->rotationOffset});
      plan.maxDifficulty = std::max(plan.maxDifficulty, s.difficulty);
    }
    return plan;
  }

  const auto config = KelConfig::Difficulty();
  const Config::Difficulty& difficulty = *config;
  const int m = MaxDifficulty(difficulty, level);
  const int segments = Brimel::MonoEx::ToInt(difficulty.SegmentsCount.Evaluate(static_cast<float>(level)));
  plan.maxDifficulty = m;

  // Every list is shuffled from the one generator in difficulty order, so each order also depends on the
  // sizes of the lists before it.
  engine::SeededRandom randomer(level);
  // Slot 0 stays empty so that a difficulty is its own index.
  IndexedList lists[kDifficulties + 1];
  for (int d = 1; d <= kDifficulties; ++d) {
    const int count = KelFactory::Segments::CountByDifficulty(theme, d);
    lists[d] = IndexedList(ShuffledRange(count, randomer), 0);
  }

  // The turn depends on the level's top difficulty, not on each segment's own.
  const float step = RotationStep(difficulty, m);
  for (int i = 0; i < segments; ++i) {
    // Each segment reads the curve at the end of its share: four segments read 0.25, 0.5, 0.75 and
    // 1. With no segments the loop does not run, so nothing is divided by zero.
    const float c =
        difficulty.curveEachLevel.Evaluate(static_cast<float>(i + 1) / static_cast<float>(segments));
    // With m = 4, a curve value of 0.5 gives 2 + 1 = 3, while a value of 1 would give 5 and is
    // held at 4.
    const int d = std::clamp(static_cast<int>(c * static_cast<float>(m)) + 1, 1, m);
    plan.segments.push_back({d, lists[d].Next(), step});
  }
  return plan;
}

LevelCreator::ObstacleList LevelCreator::CreateObstacles(int level, int theme, engine::Transform* parent) {
  index = 0;
  posOffset = -0.5f * KelConfig::StaticData().obstacle.hieght;  // the top of the first obstacle at 0
  ObstacleList result;

  for (const SegmentPick& pick : PlanLevel(level, theme).segments) {
    const auto segment = KelFactory::Segments::Get(theme, pick.difficulty, pick.id);
    if (!segment)
      engine::Log::Error("LevelCreator: theme {} has no segments of difficulty {}", theme, pick.difficulty);
    // A null segment returns at once without moving the cursor, so the next segment closes up and
    // the level is just shorter.
    CreateObstaclesOfSegment(segment.get(), pick.rotationOffset, theme, parent, result);
  }

  // The end obstacle stands under the playground itself, so it does not turn with the stack.
  engine::GameObject* end = KelFactory::Obstacles::CreateEnd(PlayGround::Instance()->transform);
  if (Obstacle* obstacle = end ? end->GetComponent<Obstacle>() : nullptr) {
    obstacle->transform->SetLocalPosition({0, posOffset, 0});
    result.emplace_back(obstacle);
  } else {
    engine::Log::Error("LevelCreator: {} is missing or has no Obstacle", KelFactory::kLevelEnd);
    if (end) Brimel::GameObjectEx::DestroyNow(end);
  }

  // Runs on the complete list, end obstacle included, because each curve time depends on the
  // list's size.
  ScaleUpObstacles(theme, result);
  return result;
}

void LevelCreator::CreateObstaclesOfSegment(const SegmentConfig* segmentConfig, float rotationOffset,
                                            int theme, engine::Transform* parent, ObstacleList& result) {
  if (!segmentConfig) return;
  const auto gameplay = KelConfig::Gameplay();
  const Config::Gameplay::Gem& gems = gameplay->gem;
  const float pitch = Pitch();
  for (const SegmentConfig::ObstaclePack& pack : segmentConfig->packs) {
    // One decision for the whole pack.
    bool carriesGems = false;
    // The pack must be larger than the minimum: with 3, a pack of 3 carries no gems and a pack of
    // 4 draws for them.
    if (gems.minimumObstaclesCountInSegment < static_cast<float>(pack.obstaclesCount))
      carriesGems = engine::Random::Value() <= gems.respawnPossibility;

    engine::GameObject* root = KelFactory::Obstacles::Get(theme, pack.obstacleId);
    const Obstacle* obstacleTemplate = root ? root->GetComponent<Obstacle>() : nullptr;
    if (!obstacleTemplate) {
      engine::Log::Error("LevelCreator: theme {} has no obstacle {}", theme, pack.obstacleId);
      continue;
    }
    for (int copy = 0; copy < pack.obstaclesCount; ++copy) {
      Obstacle* obstacle = Brimel::GameObjectEx::Clone(obstacleTemplate, parent, false, true);
      if (!obstacle) break;
      obstacle->transform->SetLocalEulerAngles({0, rotOffset, 0});
      obstacle->transform->SetLocalPosition({0, posOffset, 0});
      obstacle->gameObject->name = "Obstacle_" + std::to_string(index);
      ++index;
      // The turn is added after placing, so a clone stands at the angle left by the one before.
      // From 0, with 5 from the plan and 2 from the pack, the clones stand at 0, 7 and 14 degrees.
      rotOffset += rotationOffset;
      rotOffset += pack.extraRotationOffset;
      posOffset -= pitch;
      if (carriesGems) obstacle->EnableGem();
      result.emplace_back(obstacle);
    }
  }
}

void LevelCreator::ScaleUpObstacles(int theme, ObstacleList& result) {
  const auto config = KelFactory::Themes::Get(theme);
  if (!config) return;
  const size_t n = result.size();
  for (size_t a = 0; a < n; ++a) {
    Obstacle* obstacle = result[a].Get();
    if (!obstacle) continue;
    // Dividing by the full count means time 1 is not reached: of 10 obstacles the last reads 0.9.
    const float f = config->scaleCurve.Evaluate(static_cast<float>(a) / static_cast<float>(n));
    const glm::vec3 scale = obstacle->transform->LocalScale();
    // The factor multiplies the present scale, so a second pass would widen the rings again. The
    // height is kept, as the spacing is already fixed by the pitch.
    obstacle->transform->SetLocalScale({scale.x * f, scale.y, scale.z * f});
  }
}

engine::Transform* LevelCreator::CreateCenteralCylinder(int obstaclesCount, engine::Transform* parent) {
  engine::Transform* cylinder = KelFactory::Levels::CreateCenteralCylinder(parent);
  if (!cylinder) return nullptr;
  const float pitch = Pitch();
  // Half the length of the stack plus four pitches. For a mesh reaching one unit each way, pitch
  // 0.5 and 20 obstacles give a scale of 6 and a centre at 2 - 6 = -4, so the cylinder runs from
  // 2, four pitches above the origin, down to -10, twenty below.
  const float sY = pitch * static_cast<float>(obstaclesCount + 4) * 0.5f;
  const glm::vec3 scale = cylinder->LocalScale();
  cylinder->SetLocalScale({scale.x, sY, scale.z});
  cylinder->SetLocalPosition({0, 4 * pitch - sY, 0});
  return cylinder;
}

}  // namespace Kel
