#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexPointCloudShape.h>

#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/ConvexHull.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/reflect/Fields.h"
#include "platform/render/MeshFilter.h"

namespace engine {

ENGINE_DEFINE_TYPE(MeshCollider, "MeshCollider") {
  type.Field("mesh", &MeshCollider::mesh).Field("convex", &MeshCollider::convex);
}

const std::shared_ptr<Mesh>& MeshCollider::SourceMesh() const {
  if (mesh || !gameObject) return mesh;
  // The function returns a reference, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<Mesh> none;
  const MeshFilter* filter = gameObject->GetComponent<MeshFilter>();
  return filter ? filter->mesh : none;
}

bool MeshCollider::ShapeOutdated() const {
  // Cheap for every step: the object's mesh filter is only looked at until a mesh was found.
  return mesh ? mesh.get() != hullMesh : !hullMesh && SourceMesh();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape() {
  if (!convex)
    Log::Warning("Physics: '{}' has a concave mesh collider; it collides as its convex hull", Name());
  const std::shared_ptr<Mesh>& source = SourceMesh();
  hullMesh = source.get();
  hull = ConvexHull::Of(source);
  if (!hull || hull->points.empty()) {
    static const std::shared_ptr<const ConvexHull> single =
        ConvexHull::Build(std::vector<glm::vec3>{glm::vec3(0)});
    hull = single;
  }
  auto* points = const_cast<btVector3*>(hull->points.data());  // Bullet only reads them
  // No bounds yet: the shape is scaled (which works them out) before it enters the world, so working
  // them out here too would double the cost of every piece of a level being built.
  return std::make_unique<btConvexPointCloudShape>(points, static_cast<int>(hull->points.size()),
                                                   btVector3(1, 1, 1), false);
}

glm::vec3 MeshCollider::ShapeCentre() const {
  if (hull) return hull->centre;
  // Reached before the first MakeShape, for example when a rigid body joins the world ahead of its
  // collider.
  const std::shared_ptr<const ConvexHull> shared = ConvexHull::Of(SourceMesh());
  return shared ? shared->centre : glm::vec3(0);
}

void MeshCollider::ScaleShape(btCollisionShape& shape, const glm::vec3& scale) const {
  shape.setLocalScaling(btVector3(scale.x, scale.y, scale.z));
}

void MeshCollider::DrawShape(const glm::mat4& pose, const glm::vec3& scale, Color color) const {
  if (hull) PhysicsDebugDraw::Hull(pose, scale, *hull, color);
}

}  // namespace engine
