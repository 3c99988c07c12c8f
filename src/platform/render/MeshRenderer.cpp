/*
 * Finds the mesh through the MeshFilter on the same object and derives its world-space box.
 */
#include "platform/render/MeshRenderer.h"

#include <glm/mat4x4.hpp>

#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/MeshFilter.h"

namespace engine {

ENGINE_DEFINE_TYPE(MeshRenderer, "MeshRenderer") {}

Mesh* MeshRenderer::GetMesh() const {
  MeshFilter* f = filter.Get();
  // The cached filter is looked up again if it is gone or sits on another object. Without a
  // filter, each call searches.
  if (!f || f->gameObject != gameObject) {
    f = gameObject->GetComponent<MeshFilter>();
    filter = f;
  }
  return f ? f->mesh.get() : nullptr;
}

void MeshRenderer::WorldBounds(glm::vec3& min, glm::vec3& max) const {
  const Mesh* mesh = GetMesh();
  const glm::mat4& world = transform->LocalToWorldMatrix();
  if (!mesh) {
    // With no mesh, the box shrinks to a point at the object's position.
    min = max = glm::vec3(world[3]);
    return;
  }
  const glm::vec3 lo = mesh->boundsMin, hi = mesh->boundsMax;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 gives hi.x, lo.y, hi.z. Rotation can make any of the eight
    // the outermost.
    const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    const glm::vec3 p = glm::vec3(world * glm::vec4(corner, 1));
    if (i == 0) {
      min = max = p;
    } else {
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
}

}  // namespace engine
