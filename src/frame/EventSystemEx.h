// EventSystemEx: a pointer event for where the primary pointer is now, with the topmost element under it,
// for code that polls the pointer every frame rather than waiting for the event system's events (the
// hero's on-screen controller). The caller keeps the event between calls and one result list is shared,
// so polling makes no garbage.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace Brimel {

class EventSystemEx {
 public:
  // Every element under the pointer, filled and emptied again by each call.
  static std::vector<engine::RaycastResult> raycastResultCache;

  // The same as GetTouchPointerEventData.
  static engine::PointerEventData& GetEventData(const engine::EventSystem* eventSystem,
                                                std::unique_ptr<engine::PointerEventData>& cached);
  // Resets `cached` (making it when there is none yet) and fills it from the pointer: position (or
  // (-1, -1) while the cursor is locked), the movement since the event's last position, the wheel, the
  // primary button, and the topmost element under it. Nothing is hit without an event system.
  static engine::PointerEventData& GetTouchPointerEventData(
      const engine::EventSystem* eventSystem, std::unique_ptr<engine::PointerEventData>& cached);
  // The first result, topmost first, whose object still exists; an empty result when there is none.
  static engine::RaycastResult FindFirstRaycast(const std::vector<engine::RaycastResult>& candidates);
};

}  // namespace Brimel
