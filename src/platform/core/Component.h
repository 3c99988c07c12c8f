// Component: behaviour attached to a GameObject. The engine calls, in this order: Awake (when the object
// is first active), OnEnable, Start (before the first Update), Update every frame, LateUpdate after all
// updates, FixedUpdate per physics step, contact callbacks, OnApplicationPause/OnApplicationQuit,
// OnDisable and OnDestroy. Inactive objects and disabled components get no per-frame calls.
#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

class Component : public Object {
  ENGINE_OBJECT(Component, void)

 public:
  Component() = default;
  ~Component() override;

  // Set by the engine when the component is attached; valid for the component's whole life.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  // Lifecycle; override what the component needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  // Contacts, after each fixed step (see ContactTracker). OnTriggerExit gets nullptr when the other
  // collider was destroyed while inside.
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return isLive; }
  const std::string& Name() const;

  RectTransform* GetRectTransform() const;
  template <class T>
  [[nodiscard]] T* GetComponent() const;

  // Timed routines owned by this component: they end when it is destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // Calls the handler registered for `message` on this component's type, if any.
  bool ReceiveMessage(const std::string& message, const std::string& argument);

 private:
  friend class GameObject;
  friend class Scene;
  friend class Lifecycle;
  friend class CloneContext;

  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool isLive = false;  // between OnEnable and OnDisable
  bool destroyRequested = false;
  bool queuedForStart = false;
  int32_t updateIndex = -1;
  int32_t lateUpdateIndex = -1;
  int32_t fixedUpdateIndex = -1;
};

}  // namespace engine
