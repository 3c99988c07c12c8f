// MeshCollider: the convex hull of a mesh (its own `mesh`, else its object's MeshFilter's), built once
// per mesh and shared by every collider of that mesh; each collider scales it with its transform,
// non-uniformly too, and follows scale changes while it lives. Only convex mesh colliders exist.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class Mesh;
struct ConvexHull;

class MeshCollider final : public Collider {
  ENGINE_OBJECT(MeshCollider, Collider)

 public:
  std::shared_ptr<Mesh> mesh;
  bool convex = true;

  // The hull in use (once the collider has been in the world).
  const ConvexHull* Hull() const { return hull.get(); }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() override;
  bool ShapeOutdated() const override;
  glm::vec3 ShapeCentre() const override;
  glm::vec3 ShapeSize() const override { return glm::vec3(1); }
  void ScaleShape(btCollisionShape& shape, const glm::vec3& scale) const override;
  void DrawShape(const glm::mat4& pose, const glm::vec3& scale, Color color) const override;

 private:
  const std::shared_ptr<Mesh>& SourceMesh() const;
  std::shared_ptr<const ConvexHull> hull;
  const Mesh* hullMesh = nullptr;
};

}  // namespace engine
