// Instantiate: clones an object tree field by field (no JSON in between). References that point inside
// the original are remapped to the matching objects of the clone; references outside it, and resources,
// stay shared. The clone's root is named like the original with "(Clone)" added, as engines do; code
// that needs the exact name sets it.
#pragma once

#include "platform/core/GameObject.h"

namespace engine {

class Scene;

// Clones into the live scene, under `parent` (or at the root), and runs Awake/OnEnable on the clone.
[[nodiscard]] GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                      bool worldPositionStays = false);
// Clones into any scene (templates built from other templates use their holder scene).
[[nodiscard]] GameObject* InstantiateInto(Scene& scene, const GameObject* original, Transform* parent,
                                          bool worldPositionStays);

// Clones the object of `component` and returns the clone's matching component.
template <class T>
[[nodiscard]] T* Instantiate(const T* component, Transform* parent = nullptr,
                             bool worldPositionStays = false) {
  if (!component) return nullptr;
  const GameObject* source = component->gameObject;
  size_t index = 0;
  while (index < source->Components().size() && source->Components()[index].get() != component) ++index;
  GameObject* clone = Instantiate(source, parent, worldPositionStays);
  if (!clone || index >= clone->Components().size()) return nullptr;
  return static_cast<T*>(clone->Components()[index].get());
}

// Destroy at the end of the frame (or after `delay` seconds of game time); DestroyImmediate at once.
void Destroy(Object* target, float delay = 0);
void DestroyImmediate(Object* target);

}  // namespace engine
