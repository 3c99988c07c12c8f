/*
 * Writes one property of an image, skips a null one, and returns the pointer for chaining.
 */
#include "frame/ImageEx.h"

namespace Brimel {

engine::Image* ImageEx::SetColorAlpha(engine::Image* self, float value) {
  if (self) self->color.a = value;
  return self;
}

engine::Image* ImageEx::SetFillAmount(engine::Image* self, double value, double max) {
  if (self) self->SetFillAmount(static_cast<float>(value / max));
  return self;
}

}  // namespace Brimel
