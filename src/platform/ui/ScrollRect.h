// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (its own rect when none is set);
// on release the content glides on with its velocity (inertia) and, when it was pulled past its edges,
// springs back (elastic) or is stopped at them (clamped). Usually the viewport carries a Mask.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/RectTransform.h"
#include "platform/reflect/EnumNames.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  ENGINE_OBJECT(ScrollRect, Component)

 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  ENGINE_NESTED_ENUM_NAMES(MovementType, Unrestricted, Elastic, Clamped)

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // the velocity left after one second
  float scrollSensitivity = 1;
  Event<glm::vec2> onValueChanged;  // the normalised position, whenever the content moved

  glm::vec2 Velocity() const { return velocity; }
  void SetVelocity(const glm::vec2& value) { velocity = value; }
  void StopMovement() { velocity = {0, 0}; }
  bool IsDragging() const { return dragging; }
  // 0 = left/bottom edge of the content in view, 1 = right/top edge.
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(const glm::vec2& value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);

  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  struct Bounds {
    glm::vec2 min{0, 0}, max{0, 0};
    glm::vec2 Size() const { return max - min; }
  };
  RectTransform* ViewRect() const;
  // The content's and the view's rects in the view's local space.
  void GetBounds(Bounds& contentBounds, Bounds& viewBounds) const;
  // How far the content must move so that it covers the view, if it were moved by `delta`.
  glm::vec2 CalculateOffset(const glm::vec2& delta) const;
  bool LocalPointer(const PointerEventData& eventData, glm::vec2& out) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  void SetNormalizedAxis(int axis, float value);

  glm::vec2 velocity{0, 0};
  bool dragging = false;
  glm::vec2 pointerStart{0, 0};
  glm::vec2 contentStart{0, 0};
  glm::vec2 previousPosition{0, 0};
  bool havePrevious = false;
};

}  // namespace engine
