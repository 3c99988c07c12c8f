/*
 * Thin wrappers over the object's active flag, the engine's delayed destruction and its routines.
 * DelayCall either runs the callback directly or hands it to DelayRoutine, which waits and then
 * calls it.
 */
#include "frame/Base.h"

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(Base, "Base") {}

namespace {

// Parameters by value: they live in the routine's frame.
engine::Routine DelayRoutine(float seconds, std::function<void()> callback) {
  co_await engine::Wait::Seconds(seconds);
  callback();
}

}  // namespace

engine::RectTransform* Base::rectTransform() const {
  return dynamic_cast<engine::RectTransform*>(transform);
}

engine::RectTransform* Base::parentRectTransform() const {
  // An object without a parent also gives nullptr, since casting a null pointer yields null.
  return dynamic_cast<engine::RectTransform*>(transform->Parent());
}

bool Base::Visible() const {
  return gameObject->ActiveSelf();
}

void Base::SetVisible(bool value) {
  gameObject->SetActive(value);
}

void Base::DestroyGameObject(float delay) {
  engine::Destroy(gameObject, delay);
}

void Base::DestroyScript(float delay) {
  engine::Destroy(this, delay);
}

void Base::DelayCall(float seconds, std::function<void()> callback) {
  // Calling an empty std::function would throw, so it is dropped here.
  if (!callback) return;
  if (seconds > 0.001f) {
    StartRoutine(DelayRoutine(seconds, std::move(callback)));
  } else {
    callback();
  }
}

}  // namespace Brimel
