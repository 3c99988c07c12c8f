/*
 * Registers the mask's one field and tests whether a screen point falls inside its rect.
 */
#include "platform/ui/Mask.h"

#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

ENGINE_DEFINE_TYPE(Mask, "Mask") {
  type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

bool Mask::Contains(const glm::vec2& screenPoint) const {
  const RectTransform* rect = GetRectTransform();
  // Without a RectTransform every point counts as inside.
  return !rect || RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint);
}

}  // namespace engine
