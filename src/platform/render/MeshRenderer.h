// MeshRenderer: draws the mesh of the MeshFilter on its object with its material. Renderers that share
// a mesh and a material are drawn together in one instanced draw.
#pragma once

#include <glm/vec3.hpp>

#include "platform/render/Renderable.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer final : public Renderable {
  ENGINE_OBJECT(MeshRenderer, Renderable)

 public:
  MeshRenderer() : Renderable(RenderableKind::Mesh) {}

  // The mesh of the MeshFilter on this object, or nullptr.
  Mesh* GetMesh() const;
  // The world-space bounding box of the mesh as drawn (corners of the local box, transformed).
  void WorldBounds(glm::vec3& min, glm::vec3& max) const;

 private:
  mutable Handle<MeshFilter> filter;
};

}  // namespace engine
