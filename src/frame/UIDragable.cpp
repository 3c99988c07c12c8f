#include "frame/UIDragable.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Fields.h"
#include "platform/ui/RectTransformUtility.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(UIDragable::Snap, "UIDragable.Snap") {
  type.Field("activated", &UIDragable::Snap::activated);
  type.Field("threshold", &UIDragable::Snap::threshold);
}

ENGINE_DEFINE_TYPE(UIDragable::Bound, "UIDragable.Bound") {
  type.Field("activated", &UIDragable::Bound::activated);
  type.Field("min", &UIDragable::Bound::min);
  type.Field("max", &UIDragable::Bound::max);
}

ENGINE_DEFINE_TYPE(UIDragable, "UIDragable") {
  type.Field("snap", &UIDragable::snap);
  type.Field("bound", &UIDragable::bound);
  type.Field("offset", &UIDragable::offset);
}

void UIDragable::CancelDrag() {
  if (current) cancelDrag = true;
}

glm::vec2 UIDragable::PointerInParent(const engine::PointerEventData& eventData) const {
  // UI world space is screen pixels, so the conversion needs no camera, whichever canvas this is on.
  glm::vec2 local(0, 0);
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRectTransform(),
                                                                        eventData.position, local))
    local = {0, 0};
  return local;
}

glm::vec2 UIDragable::Constrain(glm::vec2 p) const {
  if (snap.activated) {
    for (int axis = 0; axis < 2; ++axis) {
      const float step = snap.threshold[axis];
      // The default rounding mode sends halves to the even multiple.
      if (step != 0) p[axis] = std::nearbyint(p[axis] / step) * step;
    }
  }
  if (bound.activated) {
    p.x = std::clamp(p.x, bound.min.x, std::max(bound.min.x, bound.max.x));
    p.y = std::clamp(p.y, bound.min.y, std::max(bound.min.y, bound.max.y));
  }
  return p;
}

void UIDragable::OnBeginDrag(engine::PointerEventData& eventData) {
  const engine::RectTransform* rect = rectTransform();
  const glm::vec2 anchored = rect ? rect->AnchoredPosition() : glm::vec2(0);
  offset = anchored - PointerInParent(eventData);
  // A frozen element still says that a drag began.
  OnStateChanged(State::StartDrag);
}

void UIDragable::OnDrag(engine::PointerEventData& eventData) {
  if (cancelDrag) {
    // No more drag events for this pointer: the event system sends them to its drag target.
    eventData.pointerDrag.Reset();
    OnEndDrag(eventData);
    return;
  }
  if (freezed) return;
  current = this;
  position = Constrain(PointerInParent(eventData) + offset);
  delta = eventData.delta;
  OnStateChanged(State::Dragging);
}

void UIDragable::OnEndDrag(engine::PointerEventData&) {
  cancelDrag = false;
  current.Reset();
  OnStateChanged(State::EndDrag);
}

void UIDragable::OnDisable() {
  // A disabled element hears no more drag events, so its drag ends here rather than never (a cancel
  // left pending would otherwise cut the next element's drag short).
  if (current.Get() != this) return;
  cancelDrag = false;
  current.Reset();
}

}  // namespace Brimel
