/*
 * Adds the ids of an object's components, or of its direct children's game objects, in their list
 * order.
 */
#include "platform/core/WalkSnapshot.h"

#include "platform/core/GameObject.h"

namespace engine {

void WalkSnapshot::AddComponents(const GameObject* object) {
  for (const auto& c : object->Components()) Add(c.get());
}

void WalkSnapshot::AddChildren(const GameObject* object) {
  for (const Transform* child : object->transform->Children()) Add(child->gameObject);
}

}  // namespace engine
