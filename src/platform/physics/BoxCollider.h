// BoxCollider: a box of `size` about `center` (in its object's space), scaled with its object.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_OBJECT(BoxCollider, Collider)

 public:
  glm::vec3 center{0};
  glm::vec3 size{1, 1, 1};

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() override;
  glm::vec3 ShapeCentre() const override { return center; }
  glm::vec3 ShapeSize() const override { return size; }
  void ScaleShape(btCollisionShape& shape, const glm::vec3& scale) const override;
  void DrawShape(const glm::mat4& pose, const glm::vec3& scale, Color color) const override;
};

}  // namespace engine
