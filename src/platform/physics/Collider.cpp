/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it. The world is looked up on every call, and without one these calls do nothing, so colliders
 * may outlive it.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Collider, "Collider") {
  type.Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
}

Collider::Collider() = default;

Collider::~Collider() {
  // Out of the world before the Bullet objects go (a collider that was never disabled: a template's).
  if (IsInWorld())
    if (PhysicsWorld* world = ServiceIfAny<PhysicsWorld>()) world->Remove(*this);
}

// A negative index marks a body that exists but is not in the world, as does having no body.
bool Collider::IsInWorld() const {
  return body && body->index >= 0;
}

// Looks only at the collider's own game object, not at its parents; null without one.
Rigidbody* Collider::AttachedRigidbody() const {
  return gameObject ? gameObject->GetComponent<Rigidbody>() : nullptr;
}

Bounds Collider::GetBounds() const {
  // Without a world the bounds are default ones.
  if (PhysicsWorld* world = ServiceIfAny<PhysicsWorld>()) return world->BoundsOf(*this);
  return {};
}

void Collider::Prepare() {
  if (PhysicsWorld* world = ServiceIfAny<PhysicsWorld>()) world->Prepare(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = ServiceIfAny<PhysicsWorld>()) world->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = ServiceIfAny<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
