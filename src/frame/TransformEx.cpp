/*
 * Null-tolerant helpers for transforms and rect transforms. Most hand back the transform they
 * worked on, so calls can be chained. The anchored position and size setters go through
 * AsRectTransform and pass its null on for a plain transform. RemoveChildren and
 * SetChilderenActive work from a snapshot of the children, because switching or destroying one can
 * run code that changes the hierarchy.
 */
#include "frame/TransformEx.h"

#include <algorithm>

#include "platform/assets/Instantiate.h"
#include "platform/core/WalkSnapshot.h"

namespace Brimel {

using engine::RectEdge;
using engine::RectTransform;
using engine::Transform;

Transform* TransformEx::CopyValuesFrom(Transform* self, const Transform* source) {
  if (!self || !source) return self;
  self->SetLocalScale(source->LocalScale());
  self->SetLocalRotation(source->LocalRotation());
  self->SetLocalPosition(source->LocalPosition());
  RectTransform* rect = self->GetRectTransform();
  const RectTransform* sourceRect = source->GetRectTransform();
  // Anchors and sizes exist only when both sides are rects. They are written after the local
  // position, so for a rect the anchored position has the last word.
  if (rect && sourceRect) {
    rect->SetAnchorMax(sourceRect->AnchorMax());
    rect->SetAnchorMin(sourceRect->AnchorMin());
    rect->SetSizeDelta(sourceRect->SizeDelta());
    rect->SetAnchoredPosition3D(sourceRect->AnchoredPosition3D());
  }
  return self;
}

void TransformEx::DestroyNow(Transform* self) {
  if (!self) return;
  // Detaching comes first, so the parent's child count is already right when deactivation runs any
  // OnDisable code, although the object itself lives until the end of the frame.
  self->SetParent(nullptr, false);
  self->gameObject->SetActive(false);
  engine::Destroy(self->gameObject);
}

Transform* TransformEx::RemoveChildren(Transform* self, int startIndex, int count) {
  if (!self || count == 0 || startIndex < 0) return self;
  const int available = self->ChildCount() - startIndex;
  // With 5 children and startIndex 2, available is 3: a count of -1 or 10 removes 3, a count of 2
  // removes 2. A startIndex of 7 makes the number negative, and the loop below does not run.
  const int remove = count < 0 ? available : std::min(count, available);
  // The children are picked first: an OnDisable may move or destroy the others meanwhile.
  engine::WalkSnapshot picked;
  for (int i = 0; i < remove; ++i) picked.Add(self->GetChild(startIndex + i)->gameObject);
  for (size_t i = 0; i < picked.Size(); ++i) {
    engine::GameObject* child = picked.Get<engine::GameObject>(i);
    // A picked child may be gone by its turn, or have moved to another parent; the moved one is no
    // longer this parent's to destroy.
    if (child && child->transform->Parent() == self) DestroyNow(child->transform);
  }
  return self;
}

Transform* TransformEx::SetChilderenActive(Transform* self, bool active) {
  if (!self) return self;
  // A child's OnDisable or OnEnable may take it or a sibling away; the others are all switched.
  engine::WalkSnapshot children;
  children.AddChildren(self->gameObject);
  for (size_t i = 0; i < children.Size(); ++i) {
    engine::GameObject* child = children.Get<engine::GameObject>(i);
    if (child && child->transform->Parent() == self && child->ActiveSelf() != active)
      child->SetActive(active);
  }
  return self;
}

RectTransform* TransformEx::AsRectTransform(Transform* self) {
  // The cast gives null both for a null input and for a plain transform, so the setters below need
  // just one check.
  return dynamic_cast<RectTransform*>(self);
}

glm::vec3 TransformEx::GetAnchordPosition(const RectTransform* self) {
  return self ? self->AnchoredPosition3D() : glm::vec3(0);
}

RectTransform* TransformEx::SetAnchordPosition(Transform* self, const glm::vec3& position) {
  RectTransform* rect = AsRectTransform(self);
  if (rect) rect->SetAnchoredPosition3D(position);
  return rect;
}

RectTransform* TransformEx::SetAnchordPositionY(Transform* self, float y) {
  RectTransform* rect = AsRectTransform(self);
  if (!rect) return nullptr;
  // The whole position is read and written back so that x and z stay as they were.
  glm::vec3 position = rect->AnchoredPosition3D();
  position.y = y;
  rect->SetAnchoredPosition3D(position);
  return rect;
}

RectTransform* TransformEx::SetAnchordWidth(Transform* self, float width) {
  RectTransform* rect = AsRectTransform(self);
  if (rect) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
  return rect;
}

RectTransform* TransformEx::SetAnchordHeight(Transform* self, float height) {
  RectTransform* rect = AsRectTransform(self);
  if (rect) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
  return rect;
}

float TransformEx::GetEdge(const RectTransform* self, RectEdge edge) {
  if (!self) return 0;
  switch (edge) {
    case RectEdge::Left:
      return self->OffsetMin().x;
    case RectEdge::Right:
      // The upper offset is negative when the rect ends inside its anchor, so it is negated to
      // read as an inset: an OffsetMax x of -20 gives a right inset of 20.
      return -self->OffsetMax().x;
    case RectEdge::Top:
      return -self->OffsetMax().y;
    case RectEdge::Bottom:
      return self->OffsetMin().y;
  }
  return 0;
}

RectTransform* TransformEx::SetEdge(RectTransform* self, RectEdge edge, float value) {
  if (!self) return self;
  // Each offset holds two edges, so the current values are read first and the edge not being set
  // is written back unchanged. Setting Top to 15 with an upper offset of (-20, 0) writes (-20,
  // -15), which GetEdge reads as 15 again.
  const glm::vec2 lower = self->OffsetMin();
  const glm::vec2 upper = self->OffsetMax();
  switch (edge) {
    case RectEdge::Left:
      self->SetOffsetMin({value, lower.y});
      break;
    case RectEdge::Right:
      self->SetOffsetMax({-value, upper.y});
      break;
    case RectEdge::Top:
      self->SetOffsetMax({upper.x, -value});
      break;
    case RectEdge::Bottom:
      self->SetOffsetMin({lower.x, value});
      break;
  }
  return self;
}

}  // namespace Brimel
