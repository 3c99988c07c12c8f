#include "frame/EventSystemEx.h"

#include "platform/input/Input.h"

namespace Brimel {

using engine::PointerEventData;
using engine::RaycastResult;

std::vector<RaycastResult> EventSystemEx::raycastResultCache = [] {
  std::vector<RaycastResult> cache;
  cache.reserve(32);
  return cache;
}();

PointerEventData& EventSystemEx::GetEventData(const engine::EventSystem* eventSystem,
                                              std::unique_ptr<PointerEventData>& cached) {
  return GetTouchPointerEventData(eventSystem, cached);
}

PointerEventData& EventSystemEx::GetTouchPointerEventData(const engine::EventSystem* eventSystem,
                                                          std::unique_ptr<PointerEventData>& cached) {
  if (cached) {
    cached->Reset();
  } else {
    cached = std::make_unique<PointerEventData>();
  }
  PointerEventData& event = *cached;
  // The primary pointer is the mouse or the first finger alike.
  if (engine::Input::CursorLocked()) {
    event.position = {-1, -1};
    event.delta = {0, 0};
  } else {
    const glm::vec2 position = engine::Input::PointerPosition();
    event.delta = position - event.position;
    event.position = position;
  }
  event.scrollDelta = engine::Input::ScrollDelta();
  event.button = engine::PointerButton::Left;
  if (eventSystem) {
    eventSystem->RaycastAll(event.position, raycastResultCache);
  } else {
    raycastResultCache.clear();
  }
  event.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
  raycastResultCache.clear();
  return event;
}

RaycastResult EventSystemEx::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
  for (const RaycastResult& candidate : candidates)
    if (candidate.gameObject) return candidate;
  return {};
}

}  // namespace Brimel
