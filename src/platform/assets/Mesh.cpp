/*
 * Fills and measures the CPU arrays of a mesh. Adding vertices or triangles updates neither the
 * bounds nor the version, so code that builds a mesh finishes with RecalculateBounds and raises
 * the version itself; Clear and CopyGeometry take care of both.
 */
#include "platform/assets/Mesh.h"

#include <glm/geometric.hpp>

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Mesh, "Mesh") {
  type.Field("lod", &Mesh::lod);
  type.Field("lodScreenSize", &Mesh::lodScreenSize);
}

// The simpler mesh in `lod` and its threshold are kept.
void Mesh::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  boundsMin = boundsMax = glm::vec3(0);
  boundingRadius = 0;
  ++version;
}

uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void Mesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  // Both triangles share the diagonal a-c and run the same way round as the quad.
  AddTriangle(a, c, d);
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = glm::vec3(0);
    boundingRadius = 0;
    return;
  }
  boundsMin = boundsMax = positions.front();
  for (const glm::vec3& p : positions) {
    boundsMin = glm::min(boundsMin, p);
    boundsMax = glm::max(boundsMax, p);
  }
  const glm::vec3 center = BoundsCenter();
  float radius2 = 0;
  // Measured from the centre of the box, so it needs the finished bounds. Points at x = 0 and x =
  // 2 give centre 1 and radius 1. Comparing squares leaves a single root at the end.
  for (const glm::vec3& p : positions) radius2 = std::max(radius2, glm::dot(p - center, p - center));
  boundingRadius = std::sqrt(radius2);
}

void Mesh::CopyGeometry(const Mesh& other) {
  positions = other.positions;
  normals = other.normals;
  uvs = other.uvs;
  colors = other.colors;
  indices = other.indices;
  RecalculateBounds();
  ++version;
}

}  // namespace engine
