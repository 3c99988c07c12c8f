/*
 * Gives Bullet a unit ball and sizes it through local scaling, so a new radius or object scale
 * needs no new shape.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>

#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(SphereCollider, "SphereCollider") {
  type.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

namespace {
float LargestScale(const glm::vec3& scale) {
  return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() {
  return std::make_unique<btSphereShape>(1.0f);
}

void SphereCollider::ScaleShape(btCollisionShape& shape, const glm::vec3& scale) const {
  // The floor keeps the scaling above zero. Radius 0.5 at scale (1, -3, 2) gives 1.5, and radius 0
  // gives 0.0001.
  const float r = std::max(radius * LargestScale(scale), 1e-4f);
  shape.setLocalScaling(btVector3(r, r, r));
}

void SphereCollider::DrawShape(const glm::mat4& pose, const glm::vec3& scale, Color color) const {
  PhysicsDebugDraw::Sphere(pose, radius * LargestScale(scale), color);
}

}  // namespace engine
