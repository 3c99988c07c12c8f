/*
 * Represents the box as a unit Bullet cube whose local scaling carries both size and object scale,
 * so a resize needs only ScaleShape and no new shape.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>

#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(BoxCollider, "BoxCollider") {
  type.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() {
  return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

void BoxCollider::ScaleShape(btCollisionShape& shape, const glm::vec3& scale) const {
  // Signs are dropped and flat sides kept at 0.0001: size (2, 1, 0) at scale (-3, 1, 1) gives (6,
  // 1, 0.0001).
  const glm::vec3 s = glm::max(glm::abs(size * scale), glm::vec3(1e-4f));
  shape.setLocalScaling(btVector3(s.x, s.y, s.z));
}

void BoxCollider::DrawShape(const glm::mat4& pose, const glm::vec3& scale, Color color) const {
  PhysicsDebugDraw::Box(pose, glm::abs(size * scale) * 0.5f, color);
}

}  // namespace engine
