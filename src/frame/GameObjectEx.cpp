/*
 * Clones through Instantiate, then sets the name and, when asked, the local pose from the source.
 */
#include "frame/GameObjectEx.h"

#include "platform/assets/Instantiate.h"

namespace Brimel {

engine::GameObject* GameObjectEx::Clone(const engine::GameObject* self, bool copyParent, bool copyTransform) {
  if (!self) return nullptr;
  engine::Transform* parent = copyParent ? self->transform->Parent() : nullptr;
  engine::GameObject* clone = engine::Instantiate(self, parent, false);
  if (!clone) return nullptr;
  // Set explicitly, so the name matches whatever Instantiate gave the clone.
  clone->name = self->name;
  if (copyTransform) TransformEx::CopyValuesFrom(clone->transform, self->transform);
  return clone;
}

}  // namespace Brimel
