/*
 * Turns a screen size into one factor for both axes, or 1 when any size is not positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(CanvasScaler, "CanvasScaler") {
  type.Field("referenceResolution", &CanvasScaler::referenceResolution);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(const glm::vec2& screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  // A 1440x1280 screen on a 720x1280 reference gives logarithms 1 and 0; a match of 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace engine
