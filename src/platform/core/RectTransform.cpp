/*
 * Turns anchors, pivot, anchored position and size delta into a rect and a local position within
 * the parent's rect. The setters store their layout values and call Invalidate; UpdateLocal
 * derives `rect` and the x and y of localPosition from them. GetRect goes through
 * LocalToWorldMatrix first, so a child that asks for its parent's rect gets one that is up to
 * date.
 */
#include "platform/core/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(RectTransform, "RectTransform") {
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition);
  type.Field("sizeDelta", &RectTransform::sizeDelta);
  // Authoring conveniences: offsets are applied after the fields above, through their setters.
  type.Setter("offsetMin", &RectTransform::SetOffsetMin);
  // Each offset setter leaves the opposite corner in place, so the two can be given together or
  // alone.
  type.Setter("offsetMax", &RectTransform::SetOffsetMax);
}

void RectTransform::SetAnchorMin(const glm::vec2& value) {
  anchorMin = value;
  Invalidate();
}

void RectTransform::SetAnchorMax(const glm::vec2& value) {
  anchorMax = value;
  Invalidate();
}

void RectTransform::SetPivot(const glm::vec2& value) {
  pivot = value;
  Invalidate();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
  anchoredPosition = value;
  Invalidate();
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& value) {
  anchoredPosition = {value.x, value.y};
  // z takes no part in the layout, so it is stored directly and UpdateLocal leaves it as it is.
  localPosition.z = value.z;
  Invalidate();
}

void RectTransform::SetSizeDelta(const glm::vec2& value) {
  sizeDelta = value;
  Invalidate();
}

void RectTransform::SetOffsetMin(const glm::vec2& value) {
  const glm::vec2 offset = value - OffsetMin();
  // Shrinking the size while shifting by the pivot's share keeps OffsetMax fixed. With pivot 0.5,
  // size delta 100 and position 0, moving the offset from -50 to -30 gives size delta 80 and
  // position 10, so OffsetMax stays 50.
  sizeDelta -= offset;
  anchoredPosition += offset * (glm::vec2(1) - pivot);
  Invalidate();
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
  const glm::vec2 offset = value - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
  Invalidate();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = static_cast<int>(axis);
  const glm::vec2 parentSize = ParentRect().Size();
  glm::vec2 delta = sizeDelta;
  // The anchors already supply part of the size: 300 wanted in a 400 wide parent with anchors 0
  // and 1 gives -100.
  delta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
  SetSizeDelta(delta);
}

Rect RectTransform::ParentRect() const {
  const Transform* p = Parent();
  if (p && p->IsRect()) return static_cast<const RectTransform*>(p)->GetRect();
  return {};
}

Rect RectTransform::GetRect() const {
  LocalToWorldMatrix();  // brings `rect` up to date
  return rect;
}

glm::vec2 RectTransform::LayoutOrigin() const {
  const Rect parentRect = ParentRect();
  const glm::vec2 lower = parentRect.Min() + anchorMin * parentRect.Size();
  const glm::vec2 upper = parentRect.Min() + anchorMax * parentRect.Size();
  return lower + (upper - lower) * pivot;
}

void RectTransform::UpdateLocal() {
  const glm::vec2 size = ParentRect().Size() * (anchorMax - anchorMin) + sizeDelta;
  // The pivot is the origin: size 100 with pivot 0.25 spans -25 to 75.
  rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  const glm::vec2 p = LayoutOrigin() + anchoredPosition;
  localPosition.x = p.x;
  localPosition.y = p.y;
}

void RectTransform::SetLocalPosition(const glm::vec3& value) {
  // The inverse of UpdateLocal, which adds LayoutOrigin back.
  anchoredPosition = glm::vec2(value) - LayoutOrigin();
  localPosition.z = value.z;
  Invalidate();
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
  const Rect r = GetRect();
  const glm::mat4& m = LocalToWorldMatrix();
  corners[0] = glm::vec3(m * glm::vec4(r.xMin(), r.yMin(), 0, 1));
  corners[1] = glm::vec3(m * glm::vec4(r.xMin(), r.yMax(), 0, 1));
  corners[2] = glm::vec3(m * glm::vec4(r.xMax(), r.yMax(), 0, 1));
  corners[3] = glm::vec3(m * glm::vec4(r.xMax(), r.yMin(), 0, 1));
}

bool RectTransform::ContainsWorldPoint(const glm::vec2& point) const {
  const glm::vec4 local = WorldToLocalMatrix() * glm::vec4(point, 0, 1);
  return GetRect().Contains({local.x, local.y});
}

}  // namespace engine
