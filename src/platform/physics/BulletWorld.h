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

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
};

}  // namespace engine
