// ImageEx: an image's opacity and fill, as the screens set them (fading icons, progress bars).
#pragma once

#include "platform/ui/Image.h"

namespace Brimel {

class ImageEx {
 public:
  // Keeps red, green and blue; sets alpha.
  static engine::Image* SetColorAlpha(engine::Image* self, float value);
  // Fill fraction value / max (divided in double precision), clamped to 0..1; a max of 0 fills by the
  // sign of value (0/0 empties).
  static engine::Image* SetFillAmount(engine::Image* self, double value, double max);
};

}  // namespace Brimel
