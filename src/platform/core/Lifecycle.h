// Lifecycle: the state changes of components (awake, enable, disable, destroy) in one place, so the
// order is the same whether an object is created, cloned, activated, re-parented or destroyed.
#pragma once

namespace engine {

class Component;
class GameObject;

class Lifecycle {
 public:
  // Awakens and enables `component` if its object is active in a live scene.
  static void Attach(Component* component);
  static void AwakeIfNeeded(Component* component);
  static void Enable(Component* component);
  static void Disable(Component* component);
  // Recomputes ActiveInHierarchy below `object` after its flag or its parent changed, calling
  // Awake/OnEnable or OnDisable where the state flips.
  static void RefreshActive(GameObject* object);
  // Marks a subtree as being destroyed, runs OnDisable and OnDestroy, and stops its routines.
  static void Teardown(GameObject* object);
  static void Teardown(Component* component);
};

}  // namespace engine
