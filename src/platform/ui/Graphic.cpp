/*
 * Registers the colour and the ray-cast flag as fields, searches for the enclosing canvas anew on
 * each call, and hit-tests the graphic by its rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

ENGINE_DEFINE_TYPE(Graphic, "Graphic") {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::GetCanvas() const {
  return gameObject->GetComponentInParent<Canvas>();
}

// Tests the rect alone; raycastTarget is not consulted here.
bool Graphic::Raycast(const glm::vec2& screenPoint) const {
  return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint);
}

}  // namespace engine
