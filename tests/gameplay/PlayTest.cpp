// Playing levels in the harness: pressing through breakable pieces wins, death zones kill after the
// leniency time (summed over one press, drained while lifted), quick breaks build the combo to
// immortality, only the hit piece's gem is collected, one explosion per obstacle, paused time freezes
// the debris, a new hero mid-level replaces the old one, and rings throw their bursts out of or only in
// full combo.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>
#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "gameplay/Boost.h"
#include "gameplay/Effector.h"
#include "gameplay/Gem.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayFixture.h"
#include "gameplay/PlayModel.h"
#include "gameplay/SpawnReward.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

#include "platform/reflect/TypeInfo.h"
#include "platform/storage/Files.h"

using namespace Kel;
using State = Kel::Hero::StateMode;

namespace play_test {
namespace {

constexpr int kLevel = 31;  // generated, on the classic theme: twelve 30-degree pieces a ring

// The won ball lands on the chest of the finish and stays on it, pressed or not: it sank into the
// chest's boxes while the finger stayed down.
TEST_F(PlayTest, TheWonBallLandsOnTheFinishAndNeverSinksIntoIt) {
  Load(kLevel);
  MakeAll(PartType::Breakable);
  GetHero()->Idle();
  PressUntil([&] { return GetHero()->finished; });
  ASSERT_TRUE(GetHero()->finished);
  const auto* finish = Ground().Obstacles().back()->gameObject->GetComponentInChildren<SpawnReward>();
  ASSERT_NE(finish, nullptr);
  EXPECT_GT(finish->landingHeight, 0.1f) << "the chest's top, over the ring";
  EXPECT_LT(finish->landingHeight, KelConfig::StaticData().obstacle.margin) << "under the last ring's gap";
  for (const bool pressed : {true, false, true}) {
    Frames(40, pressed);
    EXPECT_NEAR(GetHero()->transform->Position().y, Ground().TopY() + finish->landingHeight, 0.01f)
        << (pressed ? "pressed" : "let go");
  }
}

TEST_F(PlayTest, PressingThroughBreakablePiecesWinsTheLevel) {
  Load(kLevel);
  const int total = PlayModel::stats.totalObstaclesCount;
  ASSERT_GT(total, 10);
  EXPECT_EQ(GetHero()->State(), State::Ready);
  Frames(10, true);  // before play starts, pressing does nothing
  EXPECT_EQ(GetHero()->State(), State::Ready);
  EXPECT_EQ(PlayModel::stats.killObstacles, 0);

  MakeAll(PartType::Breakable);
  GetHero()->Idle();
  const int frames = PressUntil([&] { return GetHero()->State() == State::Finished; });
  EXPECT_EQ(GetHero()->State(), State::Finished) << frames;
  EXPECT_EQ(PlayModel::stats.killObstacles, total);
  EXPECT_EQ(Ground().Obstacles().size(), 1u);  // the end obstacle
  ASSERT_EQ(progress.size(), static_cast<size_t>(total));
  EXPECT_EQ(progress.front(), std::make_pair(total - 1, total));
  EXPECT_EQ(progress.back(), std::make_pair(0, total));
  EXPECT_NEAR(Ground().TopY(), -total * (0.23f + 0.2f), 1e-3f);
  // The ball comes to rest on the end obstacle's chest and keeps its collider on, pressed or not.
  Frames(30, false);
  EXPECT_EQ(GetHero()->State(), State::Idle);
  EXPECT_TRUE(GetHero()->collider->IsEnabled());
  const auto* finish = Ground().Obstacles().back()->gameObject->GetComponentInChildren<SpawnReward>();
  ASSERT_NE(finish, nullptr);
  EXPECT_NEAR(GetHero()->transform->Position().y, Ground().TopY() + finish->landingHeight, 0.02f);
  EXPECT_NE(std::find(states.begin(), states.end(), State::Finished), states.end());
}

TEST_F(PlayTest, HoldingOnADeathZoneForTheLeniencyTimeKills) {
  Load(kLevel);
  MakeAll(PartType::DeathZone, 0, 1);
  LineUp(PartUnderHero());  // on one piece, clear of its neighbours
  GetHero()->Idle();
  const float leniency = KelConfig::Gameplay()->leniencyDuration;
  int pressed = 0;
  while (GetHero()->State() != State::Losing && pressed < 200) {
    Frames(1, true);
    ++pressed;
  }
  EXPECT_EQ(GetHero()->State(), State::Losing);
  // Lost once the danger passed nine tenths of the leniency time: a couple of frames to reach the ring.
  EXPECT_GE(pressed * kStep, 0.9f * leniency);
  EXPECT_LE(pressed * kStep, 0.9f * leniency + 5 * kStep);
  EXPECT_EQ(PlayModel::stats.killObstacles, 0);
  EXPECT_FALSE(GetHero()->visual->gameObject->ActiveSelf());
  EXPECT_FALSE(GetHero()->collider->IsEnabled());
  EXPECT_FLOAT_EQ(PlayModel::stats.combo, 0);
}

// Turns the top obstacle's triggers off or on: the ball is off or on the death zone while still pressed.
void SetTriggers(Obstacle* obstacle, bool on) {
  for (const auto& part : obstacle->parts)
    if (engine::Collider* trigger = part->trigger.Get()) trigger->SetEnabled(on);
}

TEST_F(PlayTest, ShortTouchesOfOnePressAddUpAndLiftingDrainsThem) {
  Load(kLevel);
  MakeAll(PartType::DeathZone, 0, 1);
  LineUp(PartUnderHero());  // on one piece, clear of its neighbours
  GetHero()->Idle();
  Frames(15, true);  // 0.3 s on the death zone
  EXPECT_EQ(GetHero()->State(), State::Moving);
  const float first = GetHero()->InDangerDuration();
  EXPECT_GT(first, 0.2f);
  SetTriggers(ObstacleAt(0), false);
  Frames(25, true);  // off it, still pressing: nothing drains
  EXPECT_FLOAT_EQ(GetHero()->InDangerDuration(), first);
  SetTriggers(ObstacleAt(0), true);
  Frames(12, true);
  EXPECT_EQ(GetHero()->State(), State::Losing);  // 0.3 s and a little more: lost
}

// Every death-zone piece the ball stays in adds the step's time: over the seam of two pieces the
// danger grows twice as fast, and the ball is lost in about half the time.
TEST_F(PlayTest, EveryDeathZonePieceTheBallStaysInAddsItsTime) {
  struct Case {
    float offsetDegrees;  // from the centre of the piece under the ball
    size_t pieces;        // death-zone pieces under the pressed ball
  };
  for (const Case& c : {Case{0, 1}, Case{15, 2}}) {
    SCOPED_TRACE(c.offsetDegrees);
    Load(kFullRingsLevel);
    MakeAll(PartType::DeathZone, 0, 1);
    LineUp(PartUnderHero(), c.offsetDegrees);
    GetHero()->Idle();
    PressUntil([&] { return GetHero()->InDangerDuration() > 0; }, 50);
    std::vector<engine::Collider*> under;
    const glm::vec3 ball = GetHero()->collider->transform->Position();
    engine::Service<engine::PhysicsWorld>().OverlapSphere(ball, 0.2f, under,
                                                          1u << PhysicsLayer::Part::DeathZone);
    ASSERT_EQ(under.size(), c.pieces);
    const float from = GetHero()->InDangerDuration();
    Frames(3, true);
    EXPECT_NEAR(GetHero()->InDangerDuration() - from, 3 * kStep * static_cast<float>(c.pieces), 1e-4f);
    const int more = PressUntil([&] { return GetHero()->State() == State::Losing; }, 100);
    const float leniency = KelConfig::Gameplay()->leniencyDuration;
    EXPECT_NEAR(from + (3 + more) * kStep * static_cast<float>(c.pieces), 0.9f * leniency,
                kStep * static_cast<float>(c.pieces) + 1e-4f);
  }
}

TEST_F(PlayTest, LiftingTheFingerDrainsTheDangerAtOneSecondPerSecond) {
  Load(kLevel);
  MakeAll(PartType::DeathZone, 0, 1);
  LineUp(PartUnderHero());  // on one piece, clear of its neighbours
  GetHero()->Idle();
  Frames(15, true);
  const float pressedFor = GetHero()->InDangerDuration();
  Frames(10, false);  // 0.2 s lifted
  EXPECT_NEAR(GetHero()->InDangerDuration(), pressedFor - 0.2f, 1e-4f);
  // The ring swells with the danger and is back at its own scale once the danger has gone.
  Frames(20, false);
  EXPECT_FLOAT_EQ(GetHero()->InDangerDuration(), 0);
  EXPECT_EQ(ObstacleAt(0)->transform->LocalScale(), ObstacleAt(0)->defaultScale);
  Frames(15, true);
  EXPECT_EQ(GetHero()->State(), State::Moving);  // another 0.3 s alone does not kill
  EXPECT_GT(ObstacleAt(0)->transform->LocalScale().x, ObstacleAt(0)->defaultScale.x);
}

TEST_F(PlayTest, QuickBreaksMakeTheHeroImmortalAndItThenSmashesDeathZones) {
  Load(kLevel);
  MakeAll(PartType::Breakable, 0, 12);
  MakeAll(PartType::DeathZone, 12);
  GetHero()->Idle();
  int breaks = 0;
  while (!PlayModel::stats.isImortal && breaks < 12) {
    const int before = PlayModel::stats.killObstacles;
    PressUntil([&] { return PlayModel::stats.killObstacles > before; }, 100);
    ++breaks;
  }
  EXPECT_TRUE(PlayModel::stats.isImortal);
  EXPECT_GE(breaks, 10);  // never before the tenth break
  EXPECT_LE(breaks, 12);
  EXPECT_GT(PlayModel::stats.combo, KelConfig::Combo()->count - 0.1f);  // full, draining since
  EXPECT_TRUE(GetHero()->comboParticle->particle->IsPlaying());
  // Death zones now break, the danger never grows and further breaks add nothing to the combo.
  const int smashedFrom = PlayModel::stats.killObstacles;
  PressUntil([&] { return PlayModel::stats.killObstacles >= 14; }, 300);
  EXPECT_GE(PlayModel::stats.killObstacles, std::max(14, smashedFrom + 1));
  EXPECT_EQ(GetHero()->State(), State::Moving);
  EXPECT_FLOAT_EQ(GetHero()->InDangerDuration(), 0);
  // Full combo lasts until the combo has drained to 0 at its immortal rate; then the effect stops.
  Frames(static_cast<int>(10.0f / KelConfig::Combo()->decreaseSpeedIsMortal / kStep) + 5, false);
  EXPECT_FALSE(PlayModel::stats.isImortal);
  EXPECT_FALSE(GetHero()->comboParticle->particle->IsEmitting());
}

TEST_F(PlayTest, BelowTheComboLevelNoComboStarts) {
  // The shipped configuration with combos from level 40 on.
  engine::Json data = engine::Json::parse(
      *engine::Files::ReadText(testing_support::RealResources() + "/Configs/KelConfig.json"))["dynamicData"];
  data["combo"][0]["minLevel"] = 40;
  ASSERT_TRUE(KelConfig::SetData(data.dump()));
  Load(kLevel);
  MakeAll(PartType::Breakable);
  GetHero()->Idle();
  float highest = 0;
  PressUntil([&] {
    highest = std::max(highest, PlayModel::stats.combo);
    return PlayModel::stats.killObstacles >= 15;
  });
  EXPECT_EQ(PlayModel::stats.killObstacles, 15);
  EXPECT_FLOAT_EQ(highest, 0);
  EXPECT_FALSE(PlayModel::stats.isImortal);
}

TEST_F(PlayTest, OnlyTheGemOfTheHitPieceIsCollected) {
  Load(kLevel);
  MakeAll(PartType::Breakable, 0, 1);
  Part* hit = PartUnderHero();
  LineUp(hit);
  ASSERT_EQ(PartUnderHero(), hit);
  // Gems on the hit piece and on the piece opposite it.
  Part* other = nullptr;
  for (const auto& part : ObstacleAt(0)->parts)
    if (!other || glm::distance(part->VisualCenter(), hit->VisualCenter()) >
                      glm::distance(other->VisualCenter(), hit->VisualCenter()))
      other = part.Get();
  for (Part* p : {hit, other}) p->gem = KelFactory::Rewards::CreateGems(p->transform)->GetComponent<Gem>();
  app.Step(1, kStep);
  const int placed = PlayModel::stats.totalGems;
  GetHero()->Idle();
  PressUntil([&] { return PlayModel::stats.killObstacles >= 1; }, 100);
  EXPECT_TRUE(hit->isCauseOfExplosion);
  EXPECT_FALSE(other->isCauseOfExplosion);
  EXPECT_EQ(PlayModel::stats.grabGems, 1);
  EXPECT_EQ(PlayModel::stats.totalGems, placed);
}

TEST_F(PlayTest, PiecesTouchedInOneStepExplodeTheirObstacleOnce) {
  Load(kFullRingsLevel);
  MakeAll(PartType::Breakable, 0, 1);
  LineUp(PartUnderHero(), 15);  // the ball over the seam of two pieces
  // Both pieces lie under the ball's collider where pressing takes it.
  std::vector<engine::Collider*> under;
  const glm::vec3 ball = GetHero()->transform->Position();
  engine::Service<engine::PhysicsWorld>().OverlapSphere({ball.x, -0.05f, ball.z}, 0.2f, under,
                                                        1u << PhysicsLayer::Part::Breakable);
  ASSERT_GE(under.size(), 2u);
  GetHero()->Idle();
  PressUntil([&] { return PlayModel::stats.killObstacles >= 1; }, 100);
  EXPECT_EQ(PlayModel::stats.killObstacles, 1);
  EXPECT_EQ(progress.size(), 1u);
  int causes = 0, exploded = 0;
  for (engine::Collider* piece : under) {
    const Part* part = piece->GetComponent<Part>();
    causes += part->isCauseOfExplosion ? 1 : 0;
    exploded += part->exploded ? 1 : 0;
  }
  EXPECT_EQ(causes, 1);
  EXPECT_EQ(exploded, static_cast<int>(under.size()));
}

TEST_F(PlayTest, PausedTimeFreezesTheDebris) {
  Load(kFullRingsLevel);
  MakeAll(PartType::Breakable, 0, 1);
  GetHero()->Idle();
  PressUntil([&] { return PlayModel::stats.killObstacles >= 1; }, 100);
  Frames(3, false);
  std::vector<engine::Rigidbody*> bodies;
  Ground().gameObject->GetComponentsInChildren(bodies);
  ASSERT_EQ(bodies.size(), 12u);
  std::vector<std::pair<glm::vec3, glm::vec3>> before;
  for (auto* body : bodies) before.emplace_back(body->transform->Position(), body->transform->LocalScale());
  engine::Time::SetTimeScale(0);
  Frames(30, false);
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(bodies[i]->transform->Position(), before[i].first) << i;
    EXPECT_EQ(bodies[i]->transform->LocalScale(), before[i].second) << i;
  }
  engine::Time::SetTimeScale(1);
  Frames(5, false);
  EXPECT_LT(bodies[0]->transform->LocalScale().x, before[0].second.x);
  // Flying outward, spinning and shrinking, the debris is gone within its lifetime.
  Frames(static_cast<int>(KelConfig::StaticData().part.explosion.lifeTime / kStep) + 2, false);
  bodies.clear();
  Ground().gameObject->GetComponentsInChildren(bodies);
  EXPECT_TRUE(bodies.empty());
}

TEST_F(PlayTest, ANewHeroMidLevelReplacesTheOldOneWithoutLeavingIt) {
  Load(kLevel);
  MakeAll(PartType::Breakable);
  GetHero()->Idle();
  PressUntil([&] { return PlayModel::stats.killObstacles >= 3; }, 200);
  engine::Handle<Hero> old = GetHero();
  Ground().ResetHero();
  app.Step(1, kStep);
  EXPECT_EQ(old.Get(), nullptr);
  std::vector<Hero*> heroes;
  std::vector<Boost*> boosts;
  Ground().gameObject->GetComponentsInChildren(heroes, true);
  Ground().gameObject->GetComponentsInChildren(boosts, true);
  EXPECT_EQ(heroes.size(), 1u);
  EXPECT_EQ(boosts.size(), 1u);
  EXPECT_EQ(GetHero()->State(), State::Ready);
  // The new hero plays on from where the level stands.
  GetHero()->Idle();
  PressUntil([&] { return PlayModel::stats.killObstacles >= 5; }, 200);
  EXPECT_EQ(PlayModel::stats.killObstacles, 5);
}

// The burst of a ring, set off by the effectors on its pieces, and the combo state when the ring broke.
struct RingBurst {
  engine::Handle<engine::ParticleSystem> particle;
  Effector::TrigType trigger = Effector::TrigType::Both;
  engine::Handle<Obstacle> ring;
  int brokeImmortal = -1;  // unknown until the ring breaks
  int framesSinceBreak = -1;
  // A few frames after the break: the burst plays under the playground, and is alive.
  bool underGround = false, alive = false;
};

TEST_F(PlayTest, RingBurstsGoOffOutOfComboOrOnlyInFullCombo) {
  Load(4);  // the combo run: clean rings fill the combo, then it smashes dark rings
  MakeAll(PartType::Breakable, 7, 8);  // the gate's floor, which a held finger lands on before the run
  std::vector<RingBurst> bursts;
  for (size_t i = 0; i + 1 < Ground().Obstacles().size(); ++i) {
    std::vector<Effector*> effectors;
    ObstacleAt(i)->gameObject->GetComponentsInChildren(effectors, true);
    if (effectors.empty()) continue;
    bursts.push_back({effectors[0]->particle, effectors[0]->trigType, ObstacleAt(i), -1});
  }
  ASSERT_GE(bursts.size(), 10u);
  GetHero()->Idle();
  // A ring counts as broken in the combo state the ball hit it in: the break may fill the combo, and
  // breaking the last ring wins the level, which ends the combo in the same step.
  // A burst is looked at a few frames after its ring breaks: the first ones have played out by the
  // time a long level is won.
  bool wasImmortal = PlayModel::stats.isImortal;
  const auto look = [&] {
    for (RingBurst& burst : bursts) {
      if (burst.brokeImmortal < 0 && burst.ring->parts.front()->exploded) burst.brokeImmortal = wasImmortal;
      if (burst.brokeImmortal >= 0 && ++burst.framesSinceBreak == 3) {
        burst.underGround = burst.particle && burst.particle->transform->Parent() == Ground().transform;
        burst.alive = burst.particle && burst.particle->IsAlive();
      }
    }
    wasImmortal = PlayModel::stats.isImortal;
  };
  PressUntil([&] {
    look();
    return GetHero()->State() == State::Finished;
  });
  ASSERT_EQ(GetHero()->State(), State::Finished);
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1, false);
    look();
  }
  int combos = 0, normals = 0, quiet = 0;
  for (size_t i = 0; i < bursts.size(); ++i) {
    const RingBurst& burst = bursts[i];
    SCOPED_TRACE(i);
    ASSERT_GE(burst.brokeImmortal, 0);
    const bool wanted =
        burst.trigger == Effector::TrigType::Combo ? burst.brokeImmortal == 1 : burst.brokeImmortal == 0;
    // A burst that went off plays under the playground, clear of its ring's debris.
    EXPECT_EQ(burst.underGround, wanted);
    EXPECT_EQ(burst.alive, wanted);
    combos += wanted && burst.trigger == Effector::TrigType::Combo;
    normals += wanted && burst.trigger == Effector::TrigType::Normal;
    quiet += !wanted;
  }
  EXPECT_GE(normals, 6);
  EXPECT_GE(combos, 1);
  EXPECT_GE(quiet, 1) << "clean rings smashed in full combo leave the show to the combo's own effect";
}

}  // namespace
}  // namespace play_test
