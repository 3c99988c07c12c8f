// GameObjectEx: cloning a scene object (or the object of a component) under a parent with the exact name
// of the original, finding a component on an object or below it, and destroying at once.
#pragma once

#include "frame/TransformEx.h"
#include "platform/core/GameObject.h"

namespace engine {
class Material;
}

namespace Brimel {

class GameObjectEx {
 public:
  // A clone named exactly like `self`; with copyParent under self's parent (local pose kept), else at the
  // scene root; with copyTransform, self's local pose (and rect layout) copied onto it.
  static engine::GameObject* Clone(const engine::GameObject* self, bool copyParent, bool copyTransform);

  template <class T>
  static T* Clone(const engine::GameObject* self, bool copyParent, bool copyTransform) {
    engine::GameObject* clone = Clone(self, copyParent, copyTransform);
    return clone ? clone->GetComponent<T>() : nullptr;
  }
  // The clone's counterpart of the component `self`.
  template <class T>
  static T* Clone(const T* self, bool copyParent, bool copyTransform) {
    if (!self) return nullptr;
    return Counterpart(self, Clone(self->gameObject, copyParent, copyTransform));
  }
  // Clones at the root, then puts the clone under `parent` (keeping its world pose when asked): the way
  // content and list entries are placed.
  template <class T>
  static T* Clone(const T* self, engine::Transform* parent, bool worldPositionStays, bool copyTransform) {
    if (!self) return nullptr;
    engine::GameObject* clone = Clone(self->gameObject, false, copyTransform);
    if (!clone) return nullptr;
    clone->transform->SetParent(parent, worldPositionStays);
    return Counterpart(self, clone);
  }

  // The T on self's object; else, with includeChildren, the first one below it (inactive objects only
  // with includeInactive).
  template <class T>
  [[nodiscard]] static T* GetComponent(const engine::Component* self, bool includeChildren,
                                       bool includeInactive) {
    if (!self) return nullptr;
    if (T* own = self->gameObject->GetComponent<T>()) return own;
    if (!includeChildren) return nullptr;
    if (!includeInactive && !self->gameObject->ActiveInHierarchy()) return nullptr;
    for (engine::Transform* child : self->transform->Children())
      if (T* found = child->gameObject->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  static void DestroyNow(engine::GameObject* self) {
    if (self) TransformEx::DestroyNow(self->transform);
  }

  // Rebinding materials to the game's shaders by shader name. The renderer looks a material's shader up
  // by name whenever it draws, so every material is always bound to the current shader of its name and
  // these leave everything as it is; they are kept for code that refreshes materials after loading.
  // Both return self.
  static engine::GameObject* RefreshMaterials(engine::GameObject* self) { return self; }
  static engine::Material* RefreshMaterial(engine::Material* self) { return self; }

 private:
  // The component of `clone` at the place `original` has on its own object.
  template <class T>
  static T* Counterpart(const T* original, engine::GameObject* clone) {
    if (!clone) return nullptr;
    const auto& source = original->gameObject->Components();
    for (size_t i = 0; i < source.size() && i < clone->Components().size(); ++i)
      if (source[i].get() == original) return dynamic_cast<T*>(clone->Components()[i].get());
    return clone->GetComponent<T>();
  }
};

}  // namespace Brimel
