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
    min = max = glm::vec3(world[3]);
    return;
  }
  const glm::vec3 lo = mesh->boundsMin, hi = mesh->boundsMax;
  // Each corner is world * (x, y, z, 1) summed as the matrix product sums it, (x + y) + (z + w), from
  // the six column products the corners share: the same bits as eight full products, for a level's
  // thousand pieces at a fraction of the cost.
  const glm::vec3 column0(world[0]), column1(world[1]), column2(world[2]), column3(world[3]);
  const glm::vec3 xs[2] = {column0 * lo.x, column0 * hi.x};
  const glm::vec3 ys[2] = {column1 * lo.y, column1 * hi.y};
  const glm::vec3 zs[2] = {column2 * lo.z + column3, column2 * hi.z + column3};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p = (xs[i & 1] + ys[(i >> 1) & 1]) + zs[(i >> 2) & 1];
    if (i == 0) {
      min = max = p;
    } else {
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
}

}  // namespace engine
