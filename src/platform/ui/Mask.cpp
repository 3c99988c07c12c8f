#include "platform/ui/Mask.h"

#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Mask, "Mask") {
  type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

bool Mask::Contains(const glm::vec2& screenPoint) const {
  const RectTransform* rect = GetRectTransform();
  return !rect || rect->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
