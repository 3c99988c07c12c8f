// The playground's debris pool: the pieces of a burst ring fly on pivots taken from it and every pivot
// comes back once its piece is gone, so burst after burst makes no new pivot; a load while debris
// flies takes the pivots back, and the pool outlives the loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/KelConfig.h"
#include "gameplay/DebrisPool.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayFixture.h"
#include "gameplay/PlayModel.h"
#include "platform/physics/Rigidbody.h"

using namespace Kel;

namespace play_test {
namespace {

class DebrisPoolTest : public PlayTest {
 protected:
  static constexpr int kLevel = 10;

  void SetUp() override {
    Load(kLevel);
    MakeAll(PartType::Breakable);
    GetHero()->Idle();
  }
  // Pivots (bodies on the debris layer) under the playground: all of them, or those flying.
  size_t Pivots(bool includeWaiting) const {
    std::vector<engine::Rigidbody*> bodies;
    Ground().gameObject->GetComponentsInChildren(bodies, includeWaiting);
    return static_cast<size_t>(std::count_if(bodies.begin(), bodies.end(), [](const engine::Rigidbody* body) {
      return body->gameObject->layer == PhysicsLayer::Part::Debris;
    }));
  }
  size_t PivotCount() const { return Pivots(true); }
  size_t FlyingCount() const { return Pivots(false); }
  int LifetimeFrames() const {
    return static_cast<int>(KelConfig::StaticData().part.explosion.lifeTime / kStep) + 2;
  }
};

TEST_F(DebrisPoolTest, BurstAfterBurstFliesOnTheSamePivotsAndEveryPivotComesBack) {
  DebrisPool& pool = Ground().Debris();
  ASSERT_EQ(pool.Waiting(), DebrisPool::kReady);
  const size_t made = PivotCount();
  PressUntil([&] { return PlayModel::stats.killObstacles >= 1; }, 200);
  Frames(1, false);
  EXPECT_EQ(FlyingCount(), static_cast<size_t>(DebrisPool::kReady - pool.Waiting()));
  EXPECT_GT(FlyingCount(), 0u);
  PressUntil([&] { return PlayModel::stats.killObstacles >= 6; }, 600);
  Frames(LifetimeFrames(), false);
  EXPECT_EQ(FlyingCount(), 0u) << "every piece is gone within its lifetime";
  EXPECT_EQ(pool.Waiting(), DebrisPool::kReady) << "and every pivot is back";
  EXPECT_EQ(PivotCount(), made) << "no pivot was made in play";
}

TEST_F(DebrisPoolTest, ALoadWhileDebrisFliesTakesThePivotsBackIntoTheSamePool) {
  engine::Handle<DebrisPool> pool = &Ground().Debris();
  PressUntil([&] { return PlayModel::stats.killObstacles >= 2; }, 300);
  Frames(2, true);
  ASSERT_GT(FlyingCount(), 0u);
  Load(kLevel);
  ASSERT_NE(pool.Get(), nullptr) << "the pool outlives the load";
  EXPECT_EQ(&Ground().Debris(), pool.Get());
  EXPECT_EQ(pool->Waiting(), DebrisPool::kReady);
  EXPECT_EQ(FlyingCount(), 0u);
  EXPECT_EQ(PivotCount(), static_cast<size_t>(DebrisPool::kReady));
}

}  // namespace
}  // namespace play_test
