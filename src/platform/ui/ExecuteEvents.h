// ExecuteEvents: delivers one event to the components of an object that implement its interface, and
// finds the object in a parent chain that handles an event.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/WalkSnapshot.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class ExecuteEvents {
 public:
  // Calls `fn` on every enabled component of `target` that implements H; true when any did.
  template <class H, class... Params, class... Args>
  static bool Execute(GameObject* target, void (H::*fn)(Params...), Args&&... args) {
    if (!target || !target->ActiveInHierarchy()) return false;
    const Handle<GameObject> alive(target);
    bool any = false;
    // A handler may remove components of its own object (itself too) or destroy the object; those it
    // adds hear the next event.
    WalkSnapshot components;
    components.AddComponents(target);
    for (size_t i = 0; alive && i < components.Size(); ++i) {
      Component* c = components.Get<Component>(i);
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (H* handler = dynamic_cast<H*>(c)) {
        (handler->*fn)(args...);  // lvalues: every handler sees the same event object
        any = true;
      }
    }
    return any;
  }

  template <class H>
  static bool CanHandle(const GameObject* target) {
    if (!target || !target->ActiveInHierarchy()) return false;
    for (const auto& c : target->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
  }

  // The first object from `start` up through its parents that handles H, or nullptr.
  template <class H>
  static GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? start->transform : nullptr; t; t = t->Parent())
      if (CanHandle<H>(t->gameObject)) return t->gameObject;
    return nullptr;
  }

  // Delivers to the first handler of H from `start` upwards; returns the object that took it.
  template <class H, class... Params, class... Args>
  static GameObject* ExecuteHierarchy(GameObject* start, void (H::*fn)(Params...), Args&&... args) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) Execute(handler, fn, args...);
    return handler;
  }
};

}  // namespace engine
