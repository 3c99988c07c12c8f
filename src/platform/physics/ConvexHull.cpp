/*
 * Computes convex hulls from mesh vertices and shares them through a static cache keyed by mesh
 * address. Of returns the cached hull while it still matches the mesh and otherwise calls Build,
 * which depends only on the positions it is given.
 */
#include "platform/physics/ConvexHull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <map>

#include <glm/common.hpp>

#include "platform/assets/Mesh.h"

namespace engine {

namespace {

struct CachedHull {
  std::weak_ptr<Mesh> mesh;  // tells a live mesh from a new one at a reused address
  uint32_t version = 0;
  std::shared_ptr<const ConvexHull> hull;
};

std::map<const Mesh*, CachedHull>& HullCache() {
  static std::map<const Mesh*, CachedHull> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const ConvexHull> ConvexHull::Build(const std::vector<glm::vec3>& positions) {
  auto hull = std::make_shared<ConvexHull>();
  if (positions.empty()) return hull;
  btConvexHullComputer computer;
  // The stride is in bytes, and the two zeros ask for a hull that is not shrunk.
  computer.compute(&positions[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(positions.size()),
                   0, 0);
  glm::vec3 low(1e30f), high(-1e30f);
  for (int i = 0; i < computer.vertices.size(); ++i) {
    const btVector3& v = computer.vertices[i];
    low = glm::min(low, glm::vec3(v.x(), v.y(), v.z()));
    high = glm::max(high, glm::vec3(v.x(), v.y(), v.z()));
  }
  // This is the middle of the bounds, not the mean of the vertices: x values 1, 2 and 5 give 3,
  // and the points become -2, -1 and 2.
  hull->centre = computer.vertices.size() > 0 ? (low + high) * 0.5f : glm::vec3(0);
  const btVector3 centre(hull->centre.x, hull->centre.y, hull->centre.z);
  hull->points.reserve(static_cast<size_t>(computer.vertices.size()));
  for (int i = 0; i < computer.vertices.size(); ++i) hull->points.push_back(computer.vertices[i] - centre);
  for (int i = 0; i < computer.edges.size(); ++i) {
    const btConvexHullComputer::Edge& edge = computer.edges[i];
    const int from = edge.getSourceVertex(), to = edge.getTargetVertex();
    // The computer lists each edge once in each direction; keeping 2 to 5 and dropping 5 to 2
    // leaves one line to draw.
    if (from < to) hull->edges.emplace_back(static_cast<uint32_t>(from), static_cast<uint32_t>(to));
  }
  return hull;
}

std::shared_ptr<const ConvexHull> ConvexHull::Of(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto& cache = HullCache();
  CachedHull& entry = cache[mesh.get()];
  if (entry.hull && entry.mesh.lock() == mesh && entry.version == mesh->version) return entry.hull;
  // The weak pointer must be set before the sweep below, which would otherwise see this entry as
  // expired and erase it while it is still in use.
  entry.mesh = mesh;
  entry.version = mesh->version;
  entry.hull = Build(mesh->positions);
  // Meshes that are gone leave their entries behind; drop them now and then.
  for (auto it = cache.begin(); it != cache.end();) it = it->second.mesh.expired() ? cache.erase(it) : ++it;
  return entry.hull;
}

}  // namespace engine
