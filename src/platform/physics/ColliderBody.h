// ColliderBody: the Bullet side of one collider, owned by the collider and kept while it is disabled,
// so enabling it again is cheap. Only the physics world touches it. Every collider is a btRigidBody:
// kinematic (moved to its transform each step) unless a non-kinematic rigid body drives it. What the
// world last applied is kept, so a step only touches what changed.
#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/core/RecycledBlocks.h"

namespace engine {

class Rigidbody;

struct ColliderBody {
  // Recycled: a level's colliders take the blocks of the last level's.
  static void* operator new(std::size_t size) { return RecycledBlocks::Take(size); }
  static void operator delete(void* block) noexcept { RecycledBlocks::Give(block); }

  // Where the collider stands: in Bullet's world following its transform, in it driven by its rigid
  // body, or outside it because its layer collides with nothing.
  enum class Mode : uint8_t { Following, Driven, Outside };

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> rigid;
  int32_t index = -1;  // position in the world's list of colliders; -1 while out of the world
  Mode mode = Mode::Outside;
  bool inBullet = false;
  bool configured = false;  // mode, layer, flags and material applied since it entered the world
  bool placed = false;      // the pose below has been applied since then
  // What was applied last.
  int layer = -1;
  uint32_t maskStamp = 0;
  bool trigger = false;
  bool hasRigidbody = false;  // an enabled one, kinematic or not: lets two triggers meet
  glm::mat4 world{0.0f};
  glm::vec3 scale{0}, size{0}, centre{0};
  const void* material = nullptr;
  float mass = 0;
  Handle<Rigidbody> rigidbody;  // the rigid body on the collider's object, if any
  // A driven body's velocities before the step, for the relative velocity of its new contacts.
  glm::vec3 velocityBefore{0}, angularVelocityBefore{0};
};

}  // namespace engine
