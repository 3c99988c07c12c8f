/*
 * Implements what components share: switching on and off, routines and messages. Enabling is
 * handed to Lifecycle, and routines to the scheduler under this component's instance id, by which
 * they are later found and stopped.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Component, "Component") {
  type.Field("enabled", &Component::enabled);
}

Component::~Component() = default;

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Off an object, or in a scene that is not live, only the flag changes and no lifecycle step
  // runs.
  if (!gameObject || !gameObject->GetScene()->IsLive()) return;
  if (value) {
    Lifecycle::Attach(this);
  } else {
    Lifecycle::Disable(this);
  }
}

const std::string& Component::Name() const {
  return gameObject->name;
}

RectTransform* Component::GetRectTransform() const {
  // By reflected type rather than a dynamic_cast: every object of a cloned ring asks.
  return transform && transform->GetType().IsA(RectTransform::StaticType())
             ? static_cast<RectTransform*>(transform)
             : nullptr;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Routine::CoroutineHandle handle = routine.Release();
  if (!handle) return {};
  if (!gameObject || !gameObject->ActiveInHierarchy() || destroyRequested) {
    Log::Error("Routine '{}' could not be started: the object '{}' is inactive", GetType().name,
               gameObject ? gameObject->name : std::string("?"));
    // Release has handed the coroutine over, so a refused one must be destroyed here or its frame
    // would leak.
    handle.destroy();
    return {};
  }
  return RoutineHandle(RoutineScheduler::Get().Start(GetInstanceId(), handle));
}

void Component::StopRoutine(const RoutineHandle& routine) {
  // The owner check keeps a component from stopping a routine that belongs to another.
  if (RoutineScheduler::Get().OwnerOf(routine.Id()) == GetInstanceId())
    RoutineScheduler::Get().Stop(routine.Id());
}

void Component::StopAllRoutines() {
  RoutineScheduler::Get().StopOwnedBy(GetInstanceId());
}

bool Component::ReceiveMessage(const std::string& message, const std::string& argument) {
  // Searches from the most derived type towards the base, so a derived type's handler hides a base
  // handler for the same message.
  for (const TypeInfo* t = &GetType(); t; t = t->base) {
    if (const MessageHandler* handler = t->FindMessage(message)) {
      handler->call(this, argument);
      return true;
    }
  }
  return false;
}

}  // namespace engine
