/*
 * Turns left-button drags into movement of the content and keeps it moving between drags. The drag
 * events record where pointer and content stood at the start and place the content from there;
 * LateUpdate measures the speed this gives, then spends it after release on gliding or springing
 * back. Edge checks and normalised positions rest on GetBounds, which measures content and view in
 * the view's local space. LateUpdate also raises onValueChanged by comparing positions between
 * frames, so moves made by other code are reported too.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(ScrollRect, "ScrollRect") {
  type.Field("content", &ScrollRect::content);
  type.Field("viewport", &ScrollRect::viewport);
  type.Field("horizontal", &ScrollRect::horizontal);
  type.Field("vertical", &ScrollRect::vertical);
  type.Field("movementType", &ScrollRect::movementType);
  type.Field("elasticity", &ScrollRect::elasticity);
  type.Field("inertia", &ScrollRect::inertia);
  type.Field("decelerationRate", &ScrollRect::decelerationRate);
  type.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

namespace {

// How far an over-pulled content follows the finger: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring toward `target` (the classic smooth-damp of game programming).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = (result - target) / dt;
  }
  return result;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* view = viewport.Get()) return view;
  return GetRectTransform();
}

// Without a view both bounds are empty; without content they are equal, so no edge is ever passed
// and there is no room to scroll.
void ScrollRect::GetBounds(Bounds& contentBounds, Bounds& viewBounds) const {
  const RectTransform* view = ViewRect();
  const RectTransform* inner = content.Get();
  viewBounds = {};
  contentBounds = {};
  if (!view) return;
  const Rect viewRect = view->GetRect();
  viewBounds.min = viewRect.Min();
  viewBounds.max = viewRect.Max();
  if (!inner) {
    contentBounds = viewBounds;
    return;
  }
  glm::vec3 corners[4];
  inner->GetWorldCorners(corners);
  const glm::mat4 toView = view->WorldToLocalMatrix();
  // Starting from inverted extremes lets the first corner set both ends. Taking all four corners
  // keeps the box right when the content is rotated or scaled against the view.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : corners) {
    const glm::vec2 p(toView * glm::vec4(corner, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view is treated as filling it, anchored at its pivot.
  const glm::vec2 pivot = inner->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // With a view 300 high, content 200 high and pivot y 1, the excess of 100 all goes below, so
    // short content rests at the top.
    const float excess = (viewBounds.max[axis] - viewBounds.min[axis]) - (hi[axis] - lo[axis]);
    if (excess > 0) {
      lo[axis] -= excess * pivot[axis];
      hi[axis] += excess * (1 - pivot[axis]);
    }
  }
  contentBounds.min = lo;
  contentBounds.max = hi;
}

glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
  glm::vec2 offset(0);
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds contentBounds, viewBounds;
  GetBounds(contentBounds, viewBounds);
  const bool enabledAxes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabledAxes[axis]) continue;
    const float lo = contentBounds.min[axis] + delta[axis];
    const float hi = contentBounds.max[axis] + delta[axis];
    // A gap at the low edge needs a negative move, one at the high edge a positive move. For a
    // view of 0 to 300 and content of -50 to 450, a delta of 80 puts the low edge at 30 and gives
    // -30. The small tolerance keeps rounding errors from counting as a gap.
    if (lo > viewBounds.min[axis] + 0.001f) {
      offset[axis] = viewBounds.min[axis] - lo;
    } else if (hi < viewBounds.max[axis] - 0.001f) {
      offset[axis] = viewBounds.max[axis] - hi;
    }
  }
  return offset;
}

// A locked axis keeps its present value, so callers may compute both axes freely.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* inner = content.Get();
  if (!inner) return;
  const glm::vec2 current = inner->AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) inner->SetAnchoredPosition(position);
}

bool ScrollRect::LocalPointer(const PointerEventData& eventData, glm::vec2& out) const {
  const RectTransform* view = ViewRect();
  if (!view) return false;
  out = glm::vec2(view->WorldToLocalMatrix() * glm::vec4(eventData.position, 0, 1));
  return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  velocity = {0, 0};  // a finger on a gliding list stops it
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
  // Measured in the view's space, which does not travel with the content as it is dragged.
  if (!LocalPointer(eventData, pointerStart)) return;
  contentStart = content->AnchoredPosition();
  dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
  glm::vec2 local;
  if (!LocalPointer(eventData, local)) return;
  // Counted from the start of the drag rather than from the last event, so the correction at the
  // edges does not build up from one event to the next.
  glm::vec2 position = contentStart + (local - pointerStart);
  // Where the content would sit, and how far past its edges that is.
  const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  // The offset has just put the content exactly on its edge; subtracting the rubber delta, which
  // has the offset's sign, lets it out again in the direction of the pull. An offset of -100 in a
  // view of 500 ends about 49.5 past the edge.
  if (movementType == MovementType::Elastic) {
    Bounds contentBounds, viewBounds;
    GetBounds(contentBounds, viewBounds);
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds.Size()[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // The velocity is kept, as LateUpdate needs it for the glide.
  dragging = false;
}

void ScrollRect::OnDisable() {
  dragging = false;
  velocity = {0, 0};
  // Forgetting the previous position keeps a move made while disabled from being taken for speed
  // or reported as a change.
  havePrevious = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* inner = content.Get();
  if (!inner) return;
  const float dt = Time::UnscaledDeltaTime();
  // The speed below is a distance divided by dt.
  if (dt <= 0) return;
  const glm::vec2 offset = CalculateOffset({0, 0});
  if (!dragging && (offset != glm::vec2(0) || velocity != glm::vec2(0))) {
    glm::vec2 position = inner->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity[axis];
        // The target is the edge itself: the current position plus the move that closes the gap.
        // The release velocity goes in, so a flung content first runs on and then returns.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity[axis] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 falls to 135 after one second however many frames that took. Speeds below
        // 1 are cut to zero, since decay alone would hardly end.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
        position[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - inner->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  const glm::vec2 now = inner->AnchoredPosition();
  if (dragging && inertia && havePrevious) {
    const glm::vec2 fresh = (now - previousPosition) / dt;
    // Blending smooths out uneven pointer movement: a frame of 0.02 s takes over 20% of the
    // difference. The cap at 1 keeps a frame longer than 0.1 s from overshooting the measured
    // speed.
    velocity += (fresh - velocity) * std::min(1.0f, dt * 10);
  }
  if (!havePrevious || now != previousPosition) {
    // The first frame after enabling only records the position and raises no event.
    if (havePrevious) onValueChanged.Invoke(NormalizedPosition());
    previousPosition = now;
    havePrevious = true;
  }
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  Bounds contentBounds, viewBounds;
  GetBounds(contentBounds, viewBounds);
  glm::vec2 result(0);
  for (int axis = 0; axis < 2; ++axis) {
    const float room = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    // GetBounds has widened small content to the view, so there is nothing to divide by and the
    // answer is one end or the other.
    if (room <= 0.001f) {
      result[axis] = viewBounds.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
    } else {
      // Content of 800 in a view of 300 leaves room for 500; with its low edge 125 below the
      // view's, the result is 0.25.
      result[axis] = (viewBounds.min[axis] - contentBounds.min[axis]) / room;
    }
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& value) {
  SetHorizontalNormalizedPosition(value.x);
  SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedAxis(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedAxis(1, value);
}

// The inverse of NormalizedPosition: 0.25 with room for 500 puts the content's low edge 125 below
// the view's. The value is not clamped, and an axis closed to dragging can still be set here.
// Clearing the velocity stops a glide from carrying the content off again.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* inner = content.Get();
  if (!inner) return;
  Bounds contentBounds, viewBounds;
  GetBounds(contentBounds, viewBounds);
  const float room = contentBounds.Size()[axis] - viewBounds.Size()[axis];
  const float wantedMin = viewBounds.min[axis] - value * room;
  glm::vec2 position = inner->AnchoredPosition();
  position[axis] += wantedMin - contentBounds.min[axis];
  inner->SetAnchoredPosition(position);
  velocity[axis] = 0;
}

}  // namespace engine
