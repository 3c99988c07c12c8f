// Mesh: triangles with positions, normals, texture coordinates and optional vertex colours, kept on the
// CPU (physics reads the positions too). The GL renderer uploads a mesh when it first draws it and
// again after `version` was raised.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/GpuObject.h"
#include "platform/assets/Resource.h"

namespace engine {

class Mesh : public Asset {
  ENGINE_ASSET(Mesh, Asset)

 public:
  Mesh() = default;

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;  // empty: every vertex white
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from the front

  // A simpler mesh drawn instead once this one would cover less than `lodScreenSize` of the screen's
  // height (far pieces need no bevels); it may have a simpler one in turn.
  std::shared_ptr<Mesh> lod;
  float lodScreenSize = 0;

  glm::vec3 boundsMin{0}, boundsMax{0};
  uint32_t version = 1;  // raise after changing the arrays
  std::unique_ptr<GpuObject> gpu;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  glm::vec3 BoundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
  glm::vec3 BoundsSize() const { return boundsMax - boundsMin; }
  // Radius of the sphere about BoundsCenter() that holds every vertex.
  float BoundingRadius() const { return boundingRadius; }

  void Clear();
  // Appends a vertex and returns its index.
  uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);  // a b c d counter-clockwise
  void RecalculateBounds();
  // Sets this mesh's arrays from another (a procedural shape built into a temporary).
  void CopyGeometry(const Mesh& other);

 private:
  float boundingRadius = 0;
};

}  // namespace engine
