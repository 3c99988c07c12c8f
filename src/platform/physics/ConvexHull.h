// ConvexHull: the convex hull of a mesh's vertices, built once per mesh and shared by every mesh
// collider that uses the mesh. The points are unscaled and kept about the centre of the hull's bounds,
// which is where a mesh collider's body sits (its centre of mass); each collider scales them with its
// own transform. A ring sector's hull closes its inner arc with a straight chord.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <LinearMath/btVector3.h>
#include <glm/vec3.hpp>

namespace engine {

class Mesh;

struct ConvexHull {
  glm::vec3 centre{0};
  std::vector<btVector3> points;                     // about `centre`
  std::vector<std::pair<uint32_t, uint32_t>> edges;  // pairs of points, for the debug drawing

  // The hull of `mesh`: built at the first call, again after the mesh's version changed.
  [[nodiscard]] static std::shared_ptr<const ConvexHull> Of(const std::shared_ptr<Mesh>& mesh);
  [[nodiscard]] static std::shared_ptr<const ConvexHull> Build(const std::vector<glm::vec3>& positions);
};

}  // namespace engine
