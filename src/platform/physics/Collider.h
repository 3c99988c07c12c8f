// Collider: the shape of an object for physics. While it is enabled on an active object of the live
// scene it is in the physics world; disabling it, deactivating its object or destroying it takes it out
// at once, enabling puts it back. Without a rigid body, or with a kinematic one, it follows its
// transform at each fixed step (moving, turning and scaling, non-uniformly too); a rigid body on the
// same object drives the transform instead. A trigger pushes nothing and reports overlaps
// (OnTriggerEnter / Stay / Exit) with any solid collider, and with another trigger when one of the two
// has a rigid body; a solid collider reports OnCollisionEnter when it starts touching a moving body (a
// rigid body that is not kinematic). Sphere, box and convex mesh colliders derive from it.
#pragma once

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/physics/Collision.h"

class btCollisionShape;

namespace engine {

class PhysicsMaterial;
class Rigidbody;
struct ColliderBody;

class Collider : public Component {
  ENGINE_OBJECT(Collider, Component)

 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  std::shared_ptr<PhysicsMaterial> material;  // none: friction 0.6, no bounce

  // The shape's world bounds where the world last placed it (at once when it entered the world).
  [[nodiscard]] Bounds GetBounds() const;
  // The centre of the shape in world space.
  glm::vec3 Center() const { return GetBounds().Center(); }
  // The rigid body on this collider's object, if any.
  Rigidbody* AttachedRigidbody() const;
  // In the physics world: enabled on an active object of the live scene.
  bool IsInWorld() const;

  // Makes its physics side now, in or out of the world (a level being built), so that entering the
  // world later, in play, only puts it there.
  void Prepare();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape, unscaled, with its origin at ShapeCentre(); built when the collider first enters the
  // world, and again when ShapeOutdated() says so.
  virtual std::unique_ptr<btCollisionShape> MakeShape() = 0;
  virtual bool ShapeOutdated() const { return false; }
  // Where the shape's origin lies in the object's space before scaling: the body sits there.
  virtual glm::vec3 ShapeCentre() const = 0;
  // The shape's own size (a radius, a box's size); a change resizes the shape at the next step.
  virtual glm::vec3 ShapeSize() const = 0;
  // Sizes the shape for its object's world scale.
  virtual void ScaleShape(btCollisionShape& shape, const glm::vec3& scale) const = 0;
  // Adds the outline of the shape, placed at `pose` (rotation and position) with its object's world
  // scale, to the debug lines.
  virtual void DrawShape(const glm::mat4& pose, const glm::vec3& scale, Color color) const = 0;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  std::unique_ptr<ColliderBody> body;  // Bullet's side: made when the collider first enters the world
};

}  // namespace engine
