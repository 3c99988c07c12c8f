// BulletWorld: the Bullet objects behind the physics world, set up for the engine's rules:
// - pairs: layers by group and mask; a trigger meets any solid collider, and another trigger when one of
//   the two has a rigid body (kinematic or not); two solid colliders meet only when one of them is a
//   moving body (a turning stack collides neither with itself nor with what rests on it);
// - triggers get no contact manifolds: the contact tracker tests their pairs exactly after each step;
// - bodies that follow their transforms refresh their boxes when they move, not every step;
// - friction combines as the mean, bounciness as the larger of the two.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& World() { return *world; }
  const btDiscreteDynamicsWorld& World() const { return *world; }
  btCollisionDispatcher& Dispatcher() { return dispatcher; }

  static bool IsTrigger(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  }

 private:
  struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  class DynamicsWorld;
  // The solver with room for the bodies of a busy step made up front (its list only ever grows, a
  // new high of flying debris at a time).
  struct Solver final : btSequentialImpulseConstraintSolver {
    explicit Solver(int bodies) { m_tmpSolverBodyPool.reserve(bodies); }
  };
  static constexpr int kReservedBodies = 512;

  // Pools sized for a game's few solid contacts (Bullet's defaults of 4,096 each fill 4 MB at start);
  // beyond them Bullet allocates.
  static btDefaultCollisionConstructionInfo PoolSizes();
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  Solver solver{kReservedBodies};
  PairFilter filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
};

}  // namespace engine
