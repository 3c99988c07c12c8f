// The shipped level content as players meet it: every ring piece has its trigger on its own mesh and
// sits on the layer of its kind, the end ring's chest sits under the ball and opens on its clip, ring
// bursts go off from any piece and differ by theme, the pickups carry triggers, colour sets read by
// lightness alone, themes differ in shape, the first levels teach one idea at a time (combos from the
// combo run on), and generated levels grow and harden along the configuration's curves.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "config/LevelColorConfig.h"
#include "config/SegmentConfig.h"
#include "frame/SimpleAnimation.h"
#include "gameplay/Effector.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/SpawnReward.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using Kel::KelConfig;
using Kel::KelFactory;
using Kel::LevelCreator;
using Kel::Part;
using Kel::PartType;
using testing_support::FakeDevice;
using testing_support::TestApp;

namespace {

struct LevelContentTest : ::testing::Test {
  FakeDevice device;
  TestApp app;
};

std::vector<Part*> PartsOf(const engine::GameObject& root) {
  std::vector<Part*> parts;
  root.GetComponentsInChildren(parts, true);
  return parts;
}

int PieceLayer(const Part& part) {
  return part.type == PartType::Breakable ? Kel::PhysicsLayer::Part::Breakable
                                          : Kel::PhysicsLayer::Part::DeathZone;
}

TEST_F(LevelContentTest, EveryPieceOfEveryObstacleHasAConvexTriggerOnItsOwnMeshAndItsKindsLayer) {
  const KelFactory::LevelMaterials& materials = KelFactory::Levels::Materials();
  const int themes = static_cast<int>(KelFactory::Themes::All().size());
  ASSERT_GE(themes, 3);
  for (int t = 0; t < themes; ++t) {
    const int count = static_cast<int>(KelFactory::Obstacles::GetFilesByTheme(t).size());
    ASSERT_GE(count, 8) << t;
    for (int o = 0; o < count; ++o) {
      const engine::GameObject* obstacle = KelFactory::Obstacles::Get(t, o);
      ASSERT_TRUE(obstacle);
      const auto parts = PartsOf(*obstacle);
      // A ring of gaps, the lid of a gate, has two pieces; the others eight to sixteen.
      EXPECT_GE(parts.size(), 2u) << obstacle->name;
      EXPECT_LE(parts.size(), 16u) << obstacle->name;
      for (const Part* part : parts) {
        const engine::GameObject& piece = *part->gameObject;
        SCOPED_TRACE(obstacle->name + "/" + piece.name);
        const auto* trigger = piece.GetComponent<engine::MeshCollider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->convex);
        EXPECT_TRUE(trigger->isTrigger);
        // Off until its ring is the top one, so a cloned stack puts nothing in the physics world.
        EXPECT_FALSE(trigger->IsEnabled());
        EXPECT_FALSE(trigger->mesh);  // the hull of the mesh the piece shows
        const auto* filter = piece.GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->mesh);
        EXPECT_EQ(filter->mesh->Name().rfind("RingPiece_", 0), 0u) << filter->mesh->Name();
        EXPECT_NE(part->type, PartType::LevelEnd);
        EXPECT_EQ(piece.layer, PieceLayer(*part));
        const auto* renderer = piece.GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->material,
                  part->type == PartType::Breakable ? materials.breakablePart : materials.deathZonePart);
        if (part->hasGem) {
          EXPECT_EQ(part->type, PartType::Breakable);
          EXPECT_TRUE(part->gemSpawnPos);
        }
      }
    }
  }
}

// The death zones of a ring in one or two arcs: a ring of scattered dark pieces is hard to read.
int DeathArcs(const engine::GameObject& obstacle) {
  std::vector<std::pair<float, bool>> round;  // (angle, death zone), going round the pole
  for (const Part* part : PartsOf(obstacle)) {
    const glm::vec3 middle = part->transform->LocalRotation() * glm::vec3(1, 0, 0);  // where the piece points
    round.push_back({std::atan2(middle.z, middle.x), part->type == PartType::DeathZone});
  }
  std::sort(round.begin(), round.end());
  int arcs = 0;
  for (size_t i = 0; i < round.size(); ++i)
    arcs += round[i].second && !round[(i + round.size() - 1) % round.size()].second;
  return arcs;
}

TEST_F(LevelContentTest, DeathZonesGatherInOneOrTwoArcs) {
  const int themes = static_cast<int>(KelFactory::Themes::All().size());
  for (int t = 0; t < themes; ++t)
    for (int o = 0; o < static_cast<int>(KelFactory::Obstacles::GetFilesByTheme(t).size()); ++o) {
      const engine::GameObject* obstacle = KelFactory::Obstacles::Get(t, o);
      ASSERT_TRUE(obstacle);
      EXPECT_LE(DeathArcs(*obstacle), 2) << "theme " << t << " " << obstacle->name;
    }
}

// Where a component sits among its object's components: contacts reach them in that order.
size_t ComponentIndex(const engine::Component* component) {
  const auto& all = component->gameObject->Components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == component) return i;
  return all.size();
}

TEST_F(LevelContentTest, RingBurstsGoOffFromAnyPieceOnceAndDifferByTheme) {
  const int themes = static_cast<int>(KelFactory::Themes::All().size());
  std::set<std::vector<std::tuple<std::string, float, float, float>>> looks;  // material and colour
  for (int t = 0; t < themes; ++t) {
    std::set<Kel::Effector::TrigType> kinds;
    std::set<std::tuple<std::string, float, float, float>> look;
    for (int o = 0; o < static_cast<int>(KelFactory::Obstacles::GetFilesByTheme(t).size()); ++o) {
      const engine::GameObject* obstacle = KelFactory::Obstacles::Get(t, o);
      ASSERT_TRUE(obstacle);
      SCOPED_TRACE("theme " + std::to_string(t) + " " + obstacle->name);
      std::vector<Kel::Effector*> effectors;
      obstacle->GetComponentsInChildren(effectors, true);
      if (effectors.empty()) continue;
      // On every piece, ahead of the piece's part, so it sees the combo the ball hit the ring in.
      const auto parts = PartsOf(*obstacle);
      ASSERT_EQ(effectors.size(), parts.size());
      int deaths = 0;
      for (const Part* part : parts) {
        const auto* effector = part->gameObject->GetComponent<Kel::Effector>();
        ASSERT_TRUE(effector) << part->gameObject->name;
        EXPECT_LT(ComponentIndex(effector), ComponentIndex(part));
        EXPECT_EQ(effector->particle.Get(), effectors[0]->particle.Get());
        EXPECT_EQ(effector->trigType, effectors[0]->trigType);
        deaths += part->type == PartType::DeathZone;
      }
      // One burst for the ring, on the ring itself rather than a piece, played once.
      const engine::ParticleSystem* burst = effectors[0]->particle.Get();
      ASSERT_TRUE(burst);
      EXPECT_EQ(burst->transform->Parent(), obstacle->transform);
      EXPECT_FALSE(burst->gameObject->GetComponent<Part>());
      EXPECT_FALSE(burst->main.loop);
      EXPECT_FALSE(burst->main.playOnAwake);
      EXPECT_GE(burst->main.duration, burst->main.startLifetime.constant);
      ASSERT_FALSE(burst->emission.bursts.empty());
      EXPECT_GE(burst->emission.bursts[0].count.constant, 12);
      // Clean rings burst out of full combo; the combo's own bursts are on rings with dark pieces.
      if (deaths == 0) {
        EXPECT_NE(effectors[0]->trigType, Kel::Effector::TrigType::Combo);
      }
      if (effectors[0]->trigType == Kel::Effector::TrigType::Combo) {
        EXPECT_GT(deaths, 0);
      }
      kinds.insert(effectors[0]->trigType);
      const auto* renderer = burst->gameObject->GetComponent<engine::ParticleSystemRenderer>();
      ASSERT_TRUE(renderer && renderer->material);
      const engine::Color& color = burst->main.startColor.color;
      look.insert({renderer->material->Name(), color.r, color.g, color.b});
    }
    EXPECT_TRUE(kinds.count(Kel::Effector::TrigType::Combo)) << "theme " << t;
    EXPECT_TRUE(kinds.count(Kel::Effector::TrigType::Normal)) << "theme " << t;
    looks.insert({look.begin(), look.end()});
  }
  EXPECT_EQ(looks.size(), static_cast<size_t>(themes)) << "two themes share their bursts";
}

TEST_F(LevelContentTest, ThemesDifferInShapeNotOnlyInColour) {
  // Each theme has its own number of pieces a ring, and its own piece: thickness and width.
  std::set<size_t> pieceCounts;
  std::set<std::pair<int, int>> pieces;
  const int themes = static_cast<int>(KelFactory::Themes::All().size());
  for (int t = 0; t < themes; ++t) {
    const engine::GameObject* obstacle = KelFactory::Obstacles::Get(t, 0);
    ASSERT_TRUE(obstacle);
    const auto parts = PartsOf(*obstacle);
    ASSERT_FALSE(parts.empty());
    pieceCounts.insert(parts.size());
    const glm::vec3 size = parts[0]->gameObject->GetComponent<engine::MeshFilter>()->mesh->BoundsSize();
    pieces.insert({static_cast<int>(std::lround(size.y * 100)), static_cast<int>(std::lround(size.z * 100))});
  }
  EXPECT_EQ(pieceCounts.size(), static_cast<size_t>(themes));
  EXPECT_EQ(pieces.size(), static_cast<size_t>(themes));
}

TEST_F(LevelContentTest, TheEndRingNeverBreaksAndItsChestOpensOnTheHerosTrigger) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* end = KelFactory::Obstacles::CreateEnd(holder->transform);
  ASSERT_TRUE(end);
  const auto parts = PartsOf(*end);
  ASSERT_FALSE(parts.empty());
  for (const Part* part : parts) {
    EXPECT_EQ(part->type, PartType::LevelEnd);
    EXPECT_EQ(part->gameObject->layer, Kel::PhysicsLayer::Part::DeathZone);
    const auto* trigger = part->gameObject->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->isTrigger);
  }
  std::vector<Kel::SpawnReward*> spawners;
  end->GetComponentsInChildren(spawners, true);
  ASSERT_EQ(spawners.size(), 1u);
  const Kel::SpawnReward& spawner = *spawners[0];
  const auto* area = spawner.gameObject->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->isTrigger);
  EXPECT_TRUE(area->IsEnabled());
  // The trigger covers the whole ring top, so the hero opens the chest wherever it lands.
  EXPECT_GE(area->size.x, 3.0f);
  EXPECT_GE(area->size.z, 3.0f);
  EXPECT_GT(area->center.y - 0.5f * area->size.y, 0.0f);  // above the ring's middle, below its top ...
  EXPECT_LT(area->center.y - 0.5f * area->size.y, 0.115f);

  // Beside the spawner, an effector throws a one-shot burst of confetti out of the chest.
  const auto* effector = spawner.gameObject->GetComponent<Kel::Effector>();
  ASSERT_TRUE(effector);
  ASSERT_TRUE(effector->particle);
  EXPECT_FALSE(effector->particle->main.loop);
  EXPECT_FALSE(effector->particle->main.playOnAwake);

  Brimel::SimpleAnimation* chest = spawner.chest.Get();
  ASSERT_TRUE(chest);
  engine::GameObject* lid = nullptr;
  for (engine::Transform* child : chest->transform->Children())
    if (child->gameObject->name == "Lid") lid = child->gameObject;
  ASSERT_TRUE(lid);
  // Closed, the chest fits under the ring above the end ring.
  std::vector<engine::MeshRenderer*> renderers;
  chest->gameObject->GetComponentsInChildren(renderers, true);
  float top = -1e9f;
  for (const auto* r : renderers) {
    glm::vec3 min, max;
    r->WorldBounds(min, max);
    top = std::max(top, max.y);
  }
  EXPECT_LT(top - chest->transform->Position().y, KelConfig::StaticData().obstacle.margin) << "chest height";

  EXPECT_FLOAT_EQ(lid->transform->LocalEulerAngles().x, 0);
  ASSERT_TRUE(chest->PlayById(0));
  app.Step(20);  // a third of a second: the lid is on its way up
  EXPECT_LT(lid->transform->LocalEulerAngles().x, -45.0f);
  app.StepSeconds(1);
  EXPECT_LT(lid->transform->LocalEulerAngles().x, -90.0f);  // open, and it stays open
  EXPECT_NEAR(chest->transform->LocalScale().y, 1.0f, 1e-3f);
  engine::DestroyImmediate(holder);
}

TEST_F(LevelContentTest, TheChestSitsUnderTheBallWithItsFrontToTheCamera) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* end = KelFactory::Obstacles::CreateEnd(holder->transform);
  ASSERT_TRUE(end);
  std::vector<Kel::SpawnReward*> spawners;
  end->GetComponentsInChildren(spawners, true);
  ASSERT_EQ(spawners.size(), 1u);
  ASSERT_TRUE(spawners[0]->chest);
  engine::Transform* chest = spawners[0]->chest->transform;
  const engine::MeshRenderer* body = nullptr;
  for (engine::Transform* child : chest->Children())
    if (child->gameObject->name == "Body") body = child->gameObject->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(body);
  glm::vec3 min, max;
  body->WorldBounds(min, max);
  // Every ball comes down on the chest, and the chest shows on both sides of it.
  ASSERT_FALSE(KelFactory::Heros::All().empty());
  for (const auto& file : KelFactory::Heros::All()) {
    const engine::GameObject* hero = KelFactory::Heros::Get(file.Id());
    ASSERT_TRUE(hero) << file.path;
    const glm::vec3 ball = hero->transform->LocalPosition();
    EXPECT_GT(ball.x, min.x) << file.path;
    EXPECT_LT(ball.x, max.x) << file.path;
    EXPECT_GT(ball.z, min.z) << file.path;
    EXPECT_LT(ball.z, max.z) << file.path;
    std::vector<engine::SphereCollider*> colliders;
    hero->GetComponentsInChildren(colliders, true);
    ASSERT_EQ(colliders.size(), 1u) << file.path;
    EXPECT_GT(max.x - min.x, 2 * colliders[0]->radius) << file.path;
  }
  // Its front, where the lid opens, faces the camera that watches the ball land.
  const glm::vec3 camera = KelConfig::StaticData().camera.finished.positionRotation.position;
  EXPECT_GT(glm::dot(chest->Forward(), glm::normalize(glm::vec3(camera.x, 0, camera.z))), 0.99f);
  engine::DestroyImmediate(holder);
}

TEST_F(LevelContentTest, GemsKeysAndRewardDisplaysCarryTriggersOnTheirLayers) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* gem = KelFactory::Rewards::CreateGems(holder->transform);
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->layer, Kel::PhysicsLayer::Gem);
  const auto* ball = gem->GetComponent<engine::SphereCollider>();
  ASSERT_TRUE(ball);
  EXPECT_TRUE(ball->isTrigger);
  const struct {
    engine::Transform* display;
    int layer;
  } displays[] = {{KelFactory::Rewards::CreateGemPack(holder->transform), Kel::PhysicsLayer::Gem},
                  {KelFactory::Rewards::CreateKey(holder->transform), Kel::PhysicsLayer::Key}};
  for (const auto& [display, layer] : displays) {
    ASSERT_TRUE(display);
    SCOPED_TRACE(display->gameObject->name);
    EXPECT_EQ(display->gameObject->layer, layer);
    const auto* box = display->gameObject->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger);
  }
  engine::Transform* empty = KelFactory::Rewards::CreateEmpty(holder->transform);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->gameObject->GetComponent<engine::Collider>());
  engine::DestroyImmediate(holder);
}

// Relative luminance and contrast ratio as accessibility guidelines define them.
float Luminance(const engine::Color& c) {
  auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(LevelContentTest, DeathZonesDifferFromBreakablePiecesInLightnessAllTheWayDown) {
  const auto& sets = KelFactory::Levels::LevelsColor::All();
  ASSERT_GE(sets.size(), 12u);
  std::set<std::tuple<float, float, float>> skies;
  for (const auto& file : sets) {
    const auto colors = app.Resources().Load<Kel::LevelColorConfig>(file.path);
    ASSERT_TRUE(colors) << file.path;
    SCOPED_TRACE(file.path);
    // The ring shader blends each kind from its colour to its lower colour down the stack; the top
    // ring the hero stands on may be anywhere on that blend.
    for (const float t : {0.0f, 0.5f, 1.0f}) {
      const engine::Color breakable =
          engine::Color::Lerp(colors->breakableColor, colors->breakableColorDown, t);
      const engine::Color death = engine::Color::Lerp(colors->deathZoneColor, colors->deathZoneColorDown, t);
      EXPECT_GE(Contrast(breakable, death), 3.0f) << "at " << t;
      EXPECT_GT(Luminance(breakable), Luminance(death)) << "at " << t;
    }
    const engine::Color& sky = colors->skyColor.middleColor;
    skies.insert({sky.r, sky.g, sky.b});
  }
  EXPECT_EQ(skies.size(), sets.size()) << "two colour sets share a sky";
}

// The hue of a colour in degrees.
float HueOf(const engine::Color& c) {
  const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b}), span = high - low;
  if (span <= 0) return 0;
  if (high == c.r) return 60 * std::fmod((c.g - c.b) / span + 6, 6.0f);
  if (high == c.g) return 60 * ((c.b - c.r) / span + 2);
  return 60 * ((c.r - c.g) / span + 4);
}

TEST_F(LevelContentTest, NeighbouringLevelsNeverShareAPaletteNorItsKindOfColour) {
  // Levels 10, 11 and 12 were all the orange sunset. Neighbours differ in set, and their rings differ
  // in hue by more than the orange sets differ among themselves.
  std::shared_ptr<Kel::LevelColorConfig> previous = KelFactory::Levels::LevelsColor::Get(0);
  ASSERT_TRUE(previous);
  int worst = 0;
  float closest = 360;
  for (int level = 1; level < 2000; ++level) {
    const auto colors = KelFactory::Levels::LevelsColor::Get(level);
    ASSERT_TRUE(colors);
    ASSERT_NE(colors, previous) << "levels " << level << " and " << level + 1 << " (counted from 1)";
    const float apart = std::fabs(HueOf(colors->breakableColor) - HueOf(previous->breakableColor));
    const float hue = std::min(apart, 360 - apart);
    if (hue < closest) {
      closest = hue;
      worst = level;
    }
    previous = colors;
  }
  EXPECT_GE(closest, 40) << "the rings of levels " << worst << " and " << worst + 1;
}

// The pieces of a built stack, top first: for each obstacle, how many are death zones.
std::vector<int> DeathZonesPerRing(int level) {
  engine::GameObject* stack = engine::GameObject::Create("ObstaclesParent");
  const auto built = LevelCreator::CreateObstacles(level, LevelCreator::ChooseTheme(level), stack->transform);
  std::vector<int> deaths;
  for (size_t i = 0; i + 1 < built.size(); ++i) {
    int d = 0;
    for (const Part* part : PartsOf(*built[i]->gameObject)) d += part->type == PartType::DeathZone;
    deaths.push_back(d);
  }
  engine::DestroyImmediate(stack);
  if (!built.empty() && built.back()) engine::DestroyImmediate(built.back()->gameObject);
  return deaths;
}

int LongestCleanRun(const std::vector<int>& deaths) {
  int longest = 0, run = 0;
  for (const int d : deaths) {
    run = d == 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST_F(LevelContentTest, TheDesignedLevelsTeachHoldingLettingGoAndCombosInEveryTheme) {
  for (int id = 0; id <= 9; ++id) EXPECT_TRUE(KelFactory::Levels::LevelsConfig::Exist(id)) << id;
  const auto first = DeathZonesPerRing(0);
  ASSERT_GE(first.size(), 5u);
  EXPECT_EQ(LongestCleanRun(first), static_cast<int>(first.size())) << "level 1 asks only to hold";
  const auto second = DeathZonesPerRing(1);
  EXPECT_GT(*std::max_element(second.begin(), second.end()), 0) << "level 2 shows the first dark pieces";
  EXPECT_LE(*std::max_element(second.begin(), second.end()), 1) << "one dark piece a ring to start with";
  // Combos count from the combo run on: the first level whose clean run is long enough to fill one.
  // The levels before it teach holding and letting go with no combo bar to distract.
  const int comboCount = static_cast<int>(KelConfig::Combo()->count);
  const int comboLevel = KelConfig::Combo()->minLevel;
  ASSERT_GE(comboLevel, 0);
  ASSERT_LE(comboLevel, 5) << "combos are taught within the first levels";
  EXPECT_GE(LongestCleanRun(DeathZonesPerRing(comboLevel)), comboCount) << "level " << comboLevel + 1;
  for (int level = 0; level < comboLevel; ++level)
    EXPECT_LT(LongestCleanRun(DeathZonesPerRing(level)), comboCount) << "level " << level + 1;
  std::set<int> themes;
  size_t longest = 0;
  for (int level = 0; level <= 9; ++level) {
    themes.insert(LevelCreator::ChooseTheme(level));
    const auto plan = LevelCreator::PlanLevel(level, LevelCreator::ChooseTheme(level));
    EXPECT_LE(plan.maxDifficulty, 3) << level;
    longest = std::max(longest, DeathZonesPerRing(level).size());
  }
  EXPECT_EQ(themes.size(), KelFactory::Themes::All().size());
  EXPECT_LE(longest, 25u);  // gentle: no designed level is longer than the first generated ones
}

int ObstacleCount(int level) {
  const int theme = LevelCreator::ChooseTheme(level);
  int count = 0;
  for (const auto& pick : LevelCreator::PlanLevel(level, theme).segments)
    if (const auto segment = KelFactory::Segments::Get(theme, pick.difficulty, pick.id))
      for (const auto& pack : segment->packs) count += pack.obstaclesCount;
  return count;
}

float MeanObstacles(int from, int to) {
  float sum = 0;
  for (int level = from; level <= to; ++level) sum += static_cast<float>(ObstacleCount(level));
  return sum / static_cast<float>(to - from + 1);
}

TEST_F(LevelContentTest, GeneratedLevelsGrowFromAboutTwentyToAboutSixtyRings) {
  EXPECT_NEAR(MeanObstacles(10, 19), 20, 4);
  EXPECT_NEAR(MeanObstacles(95, 105), 60, 6);
  float previous = 0;
  for (int from = 10; from < 300; from += 20) {  // a whole difficulty cycle at a time
    const float mean = MeanObstacles(from, from + 19);
    EXPECT_GE(mean, previous - 2) << "levels " << from << " on";
    previous = std::max(previous, mean);
  }
  // The level benchmark builds 100 rings: no level is longer.
  for (int level = 0; level < 1000; level += 7) EXPECT_LE(ObstacleCount(level), 100) << level;
}

TEST_F(LevelContentTest, DifficultyRisesThroughEachCycleAndTheTurningSpeedGrowsGently) {
  const int cycle = KelConfig::Difficulty()->numberOfLevels;
  for (int start = cycle; start < 5 * cycle; start += cycle) {
    int firstHalf = 0, secondHalf = 0;
    for (int i = 0; i < cycle; ++i) {
      const int m = LevelCreator::PlanLevel(start + i, LevelCreator::ChooseTheme(start + i)).maxDifficulty;
      (i < cycle / 2 ? firstHalf : secondHalf) += m;
      EXPECT_GE(m, 2) << start + i;  // even the breather at the start of a cycle has some bite
    }
    EXPECT_LT(firstHalf, secondHalf) << "cycle from level " << start;
    EXPECT_EQ(LevelCreator::PlanLevel(start + cycle - 1, 0).maxDifficulty, LevelCreator::kDifficulties);
  }
  const auto& speed = KelConfig::Gameplay()->envRotationSpeed;
  for (int i = 0; i + 1 < cycle; ++i) {
    const float step = speed.Evaluate(static_cast<float>(i + 1)) - speed.Evaluate(static_cast<float>(i));
    EXPECT_GE(step, 0) << i;
    EXPECT_LE(step, 3) << i;  // degrees a second per level
  }
  EXPECT_GE(speed.Evaluate(0), 30);
  EXPECT_LE(speed.Evaluate(static_cast<float>(cycle - 1)), 90);
}

}  // namespace
