// GameObject: a named node of the scene with an active flag, a layer, a Transform (or RectTransform for
// UI) and components. Objects are owned by their Scene; keep Handle<GameObject> across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace engine {

class Scene;
class TypeInfo;

class GameObject final : public Object {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  // Creates an object at the root of the live scene, with a Transform or a RectTransform.
  static GameObject* Create(std::string_view name = "GameObject", bool withRectTransform = false);

  ~GameObject() override;

  std::string name;
  int layer = 0;
  Transform* transform = nullptr;  // owned as the first component

  Scene* GetScene() const { return scene; }
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool value);
  // Kept across scene loads. There is one live scene, so this only marks the object.
  void DontDestroyOnLoad() { persistent = true; }
  bool IsPersistent() const { return persistent; }

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    // By reflected type where T has one of its own: a walk up a few base types instead of a
    // dynamic_cast, which a level's build calls tens of thousands of times.
    if constexpr (DeclaresOwnType<T>::value) {
      const TypeInfo& wanted = T::StaticType();
      for (const auto& c : components)
        if (c->GetType().IsA(wanted)) return static_cast<T*>(c.get());
    } else {
      for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  [[nodiscard]] Component* GetComponent(const TypeInfo& type) const;
  [[nodiscard]] Component* GetComponent(std::string_view typeName) const;

  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    if constexpr (DeclaresOwnType<T>::value) {
      const TypeInfo& wanted = T::StaticType();
      for (const auto& c : components)
        if (c->GetType().IsA(wanted)) out.push_back(static_cast<T*>(c.get()));
    } else {
      for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }

  // This object's first T, else the first T in its descendants (inactive ones only when asked).
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  // Its components, in recycled blocks like the object itself.
  using ComponentList =
      std::vector<std::unique_ptr<Component>, RecycledAllocator<std::unique_ptr<Component>>>;
  const ComponentList& Components() const { return components; }

  // Calls the handlers registered for `message` on this object's components (SendMessage), or on this
  // object's and all its active descendants' components (BroadcastMessage). Returns whether any ran.
  bool SendMessage(const std::string& message, const std::string& argument = {});
  bool BroadcastMessage(const std::string& message, const std::string& argument = {});

  bool IsDestroyRequested() const { return destroyRequested; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class Lifecycle;
  friend class Cloner;

  GameObject(Scene* owner, std::string_view objectName, bool withRectTransform);
  void AttachComponent(std::unique_ptr<Component> component);

  Scene* scene = nullptr;
  ComponentList components;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool persistent = false;
  bool destroyRequested = false;
  uint32_t sceneIndex = 0;  // position in the scene's owning list
};

}  // namespace engine

#include "platform/core/Transform.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform->Children())
    if (T* found = child->gameObject->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return;
  GetComponents(out);
  for (Transform* child : transform->Children())
    child->gameObject->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform; t; t = t->Parent())
    if (T* found = t->gameObject->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine
