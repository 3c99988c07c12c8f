/*
 * Registers the image's fields by name, keeps the fill fraction in range and sizes the rect from
 * the sprite's pixel size and density.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Image, "Image") {
  type.Field("sprite", &Image::sprite);
  type.Field("type", &Image::type);
  type.Field("fillMethod", &Image::fillMethod);
  type.Field("fillOrigin", &Image::fillOrigin);
  type.Field("fillAmount", &Image::fillAmount);
  type.Field("fillClockwise", &Image::fillClockwise);
  type.Field("fillCenter", &Image::fillCenter);
  type.Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetFillAmount(float value) {
  // NaN is tested first because std::clamp would return it unchanged.
  fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

glm::vec2 Image::NativeSize() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {0, 0};
  // A 200x100 sprite at 50 pixels per unit gives 400x200.
  return glm::vec2(sprite->rect.z, sprite->rect.w) * (100.0f / sprite->pixelsPerUnit);
}

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  // With no sprite the rect keeps its size instead of collapsing to 0x0.
  if (!rect || !sprite) return;
  rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, NativeSize().x);
  rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, NativeSize().y);
}

}  // namespace engine
