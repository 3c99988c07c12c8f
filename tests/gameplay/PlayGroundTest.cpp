// The playground's pieces apart from play: effectors fire once in the combo state they ask for, the
// breaking pitch follows the combo, decals land on the piece under them, a ring swells with the danger
// within its bounds, the stack turns at the level's speed and end pieces never break.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "config/ThemeConfig.h"
#include "gameplay/AutoRotate.h"
#include "gameplay/Effector.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroDecal.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayFixture.h"
#include "gameplay/PlayModel.h"
#include "gameplay/PooledDecal.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "support/ConfigSupport.h"
#include "support/FakeVibrator.h"

using namespace Kel;

namespace play_test {
namespace {

class PlayGroundTest : public PlayTest {
 protected:
  void SetUp() override { Load(31); }
};

// An effector under the playground with a particle child, and a hero ball to touch it with.
struct EffectorRig {
  Effector* effector = nullptr;
  engine::ParticleSystem* particle = nullptr;
  engine::GameObject* ball = nullptr;
};
EffectorRig MakeEffector(Effector::TrigType trig, bool loop) {
  EffectorRig rig;
  engine::GameObject* object = engine::GameObject::Create("Effector");
  object->transform->SetPosition({5, 0, 0});
  auto* box = object->AddComponent<engine::SphereCollider>();
  box->isTrigger = true;
  rig.effector = object->AddComponent<Effector>();
  rig.effector->trigType = trig;
  rig.effector->vibration = Effector::VibrType::Normal;
  engine::GameObject* effect = engine::GameObject::Create("Sparkle");
  effect->transform->SetParent(object->transform, false);
  rig.particle = effect->AddComponent<engine::ParticleSystem>();
  rig.particle->main.playOnAwake = false;
  rig.particle->main.loop = loop;
  rig.particle->main.duration = 0.5f;
  rig.particle->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  rig.effector->particle = rig.particle;
  rig.ball = engine::GameObject::Create("Ball");
  rig.ball->layer = PhysicsLayer::Hero;
  rig.ball->transform->SetPosition({5, 3, 0});
  rig.ball->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  return rig;
}

TEST_F(PlayGroundTest, AComboEffectorWaitsForTheComboAndFiresOnce) {
  testing_support::FakeVibrator vibrator;
  EffectorRig rig = MakeEffector(Effector::TrigType::Combo, false);
  engine::Handle<Effector> effector = rig.effector;
  const auto touch = [&](bool on) {
    rig.ball->transform->SetPosition({5, on ? 0.0f : 3.0f, 0});
    app.Step(2, kStep);
  };
  touch(true);
  EXPECT_NE(effector.Get(), nullptr);  // not in combo: still armed
  EXPECT_FALSE(rig.particle->IsPlaying());
  touch(false);
  PlayModel::stats.isImortal = true;
  touch(true);
  EXPECT_EQ(effector.Get(), nullptr);  // fired, and gone
  EXPECT_TRUE(rig.particle->IsPlaying());
  EXPECT_EQ(rig.particle->transform->Parent(), Ground().transform);
  ASSERT_FALSE(vibrator.calls.empty());
  EXPECT_EQ(vibrator.calls.back().milliseconds, 100);
  // A one-shot effect goes after its duration.
  engine::Handle<engine::ParticleSystem> effect = rig.particle;
  app.StepSeconds(0.6f, kStep);
  EXPECT_EQ(effect.Get(), nullptr);
}

TEST_F(PlayGroundTest, ALoopingEffectorParticleStays) {
  EffectorRig rig = MakeEffector(Effector::TrigType::Both, true);
  rig.effector->Perform();
  engine::Handle<engine::ParticleSystem> effect = rig.particle;
  app.StepSeconds(2, kStep);
  EXPECT_NE(effect.Get(), nullptr);
}

TEST(EffectorTest, VibrationLengthsByKind) {
  EXPECT_EQ(Effector::VibrationLength(Effector::VibrType::High), 200);
  EXPECT_EQ(Effector::VibrationLength(Effector::VibrType::Normal), 100);
  EXPECT_EQ(Effector::VibrationLength(Effector::VibrType::Low), 50);
  EXPECT_EQ(Effector::VibrationLength(Effector::VibrType::None), 25);
}

TEST_F(PlayGroundTest, TheBreakingPitchFollowsTheCombo) {
  const glm::vec2 bound = KelFactory::Sounds().breakingPitchBound;
  PlayModel::stats.combo = 0;
  Ground().PlayBreakingAudio();
  EXPECT_NEAR(Ground().audioSource->Pitch(), bound.x, 1e-5f);
  PlayModel::stats.combo = static_cast<float>(KelConfig::Combo()->count);
  Ground().PlayBreakingAudio();
  EXPECT_NEAR(Ground().audioSource->Pitch(), bound.y, 1e-5f);
  // One source serves every load.
  Ground().Load();
  std::vector<engine::AudioSource*> sources;
  Ground().gameObject->GetComponents(sources);
  EXPECT_EQ(sources.size(), 1u);
}

TEST_F(PlayGroundTest, ADecalLandsOnThePieceUnderItAtTheTopSurface) {
  Load(kFullRingsLevel);
  auto decal = app.Resources().Load<engine::Prefab>("Game/HeroArt/Classic/SplashDecal");
  ASSERT_TRUE(decal);
  Part* under = PartUnderHero();
  const glm::vec3 at = GetHero()->transform->Position();
  // The splashes on the ring now: the resting ball's own bounces leave some too.
  const auto splashes = [&] {
    std::vector<engine::Transform*> found;
    for (const auto& part : ObstacleAt(0)->parts)
      for (engine::Transform* child : part->transform->Children())
        if (child->gameObject->name.rfind("Splash", 0) == 0) found.push_back(child);
    return found;
  };
  const std::vector<engine::Transform*> before = splashes();
  ObstacleAt(0)->AddDecal(decal->Root(), at, 0.5f);
  std::vector<engine::Transform*> placed;
  for (engine::Transform* t : splashes())
    if (std::find(before.begin(), before.end(), t) == before.end()) placed.push_back(t);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(placed[0]->Position().y, Ground().TopY(), 1e-4f);
  EXPECT_NEAR(glm::distance(placed[0]->Parent()->gameObject->GetComponent<Part>()->VisualCenter(),
                            under->VisualCenter()),
              0, 0.8f);
  engine::Handle<engine::Transform> splash = placed[0];
  app.StepSeconds(0.6f, kStep);
  EXPECT_EQ(splash.Get(), nullptr);

  testing_support::LogRecorder log;
  ObstacleAt(0)->AddDecal(decal->Root(), {20, 0, 20}, 0.5f);
  EXPECT_TRUE(log.HasError("No near Part found for A Decal Particle, Obstacle: Obstacle_0 Decal: "));
}

// The hero's splashes come from a pool: with every one out, the next bounce takes back the oldest, and
// it comes back as new (shown, the template's size, at the new spot) rather than as it was left.
TEST_F(PlayGroundTest, ThePoolOfSplashesRecyclesTheOldestLookingNew) {
  HeroDecal* decals = GetHero()->gameObject->GetComponentInChildren<HeroDecal>(true);
  ASSERT_NE(decals, nullptr);
  ASSERT_TRUE(decals->toInstantiate && decals->toInstantiate->Root());
  engine::Transform* top = ObstacleAt(0)->transform;
  std::vector<engine::GameObject*> taken;
  for (int i = 0; i < decals->poolSize; ++i) {
    taken.push_back(decals->Take(top));
    app.Step(1, kStep);
  }
  // Spoil the oldest as a swollen ring or a flight would leave it.
  taken[0]->transform->SetLocalScale({9, 9, 9});
  taken[0]->SetActive(false);
  engine::GameObject* next = decals->Take(top);
  EXPECT_EQ(next, taken[0]);
  EXPECT_TRUE(next->ActiveSelf());
  EXPECT_EQ(next->transform->Parent(), top);
  const glm::vec3 scale = decals->toInstantiate->Root()->transform->LocalScale();
  EXPECT_NEAR(glm::distance(next->transform->LocalScale(), scale), 0, 1e-5f);
  // All out again: the oldest now is the second one taken.
  EXPECT_EQ(decals->Take(top), taken[1]);
}

// A splash on a piece that flies off goes back to the pool when the piece is thrown away, so the pool
// never has to make it again.
TEST_F(PlayGroundTest, ASplashOnDebrisGoesBackToThePool) {
  Load(kFullRingsLevel);
  HeroDecal* decals = GetHero()->gameObject->GetComponentInChildren<HeroDecal>(true);
  ASSERT_NE(decals, nullptr);
  Part* under = PartUnderHero();
  engine::GameObject* splash = decals->Take(ObstacleAt(0)->transform);
  ASSERT_TRUE(ObstacleAt(0)->PlaceDecal(splash, GetHero()->transform->Position()));
  engine::Handle<engine::GameObject> kept = splash;
  decals->toInstantiate = nullptr;  // no more bounces take it back meanwhile
  engine::Handle<Part> piece = under;
  under->gameObject->transform->Parent()->gameObject->BroadcastMessage("Explode");
  app.StepSeconds(3.5f, kStep);
  EXPECT_EQ(piece.Get(), nullptr);
  ASSERT_NE(kept.Get(), nullptr);
  EXPECT_FALSE(kept->ActiveSelf());
  EXPECT_EQ(kept->transform->Parent(), decals->transform);
}

TEST_F(PlayGroundTest, ARingSwellsWithTheDangerWithinItsBounds) {
  Obstacle* ring = ObstacleAt(0);
  const glm::vec3 base = ring->defaultScale;
  const float leniency = KelConfig::Gameplay()->leniencyDuration;
  const float swell = KelConfig::StaticData().obstacle.maxScaleUpFactorOnHeroEnter;
  struct Case {
    float factor, scale;
  };
  for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{leniency * 0.5f, 1 + (swell - 1) * 0.5f},
                        Case{leniency, swell}, Case{leniency * 4, swell}}) {
    ring->SetObstacleScale(c.factor);
    EXPECT_NEAR(glm::distance(ring->transform->LocalScale(), base * c.scale), 0, 1e-5f) << c.factor;
  }
}

TEST_F(PlayGroundTest, TheStackTurnsAtTheLevelsSpeed) {
  const int cycle = KelConfig::Difficulty()->numberOfLevels;
  const float expected = KelConfig::Gameplay()->envRotationSpeed.Evaluate(static_cast<float>(31 % cycle)) *
                         KelFactory::Themes::Get(0)->envRotationSpeedFactor;
  EXPECT_FLOAT_EQ(Ground().CalcualteRotationSpeed(), expected);
  engine::Transform* stack = ObstacleAt(0)->transform->Parent();
  EXPECT_EQ(stack->gameObject->name, "ObstaclesParent");
  EXPECT_FLOAT_EQ(stack->gameObject->GetComponent<AutoRotate>()->rotation.y, expected);
  // The end obstacle stands apart and does not turn.
  EXPECT_EQ(Ground().Obstacles().back()->transform->Parent(), Ground().transform);
}

TEST_F(PlayGroundTest, EndPiecesNeverBreakEvenInFullCombo) {
  PlayModel::stats.isImortal = true;
  Obstacle* end = Ground().Obstacles().back().Get();
  engine::Collider* ball = GetHero()->collider.Get();
  for (const auto& part : end->parts) {
    EXPECT_EQ(part->gameObject->layer, PhysicsLayer::Part::DeathZone);
    part->OnTriggerEnter(ball);
    EXPECT_FALSE(part->exploded);
  }
  EXPECT_EQ(PlayModel::stats.killObstacles, 0);
}

}  // namespace
}  // namespace play_test
