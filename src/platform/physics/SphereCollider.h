// SphereCollider: a ball of `radius` about `center` (in its object's space). A non-uniform scale
// keeps it round, with the largest of the three scales.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_OBJECT(SphereCollider, Collider)

 public:
  glm::vec3 center{0};
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() override;
  glm::vec3 ShapeCentre() const override { return center; }
  glm::vec3 ShapeSize() const override { return glm::vec3(radius); }
  void ScaleShape(btCollisionShape& shape, const glm::vec3& scale) const override;
  void DrawShape(const glm::mat4& pose, const glm::vec3& scale, Color color) const override;
};

}  // namespace engine
