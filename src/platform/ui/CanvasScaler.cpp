/*
 * Works out which part of the screen a canvas covers and how many pixels one reference unit takes
 * there.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(CanvasScaler, "CanvasScaler") {
  type.Field("referenceResolution", &CanvasScaler::referenceResolution);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  type.Field("widestAspect", &CanvasScaler::widestAspect);
}

float CanvasScaler::ScaleFactorFor(const glm::vec2& screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms balances opposite ratios: twice the reference width and half its height at
  // match 0.5 give 2^0 = 1, where a plain average gives 1.25.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec4 CanvasScaler::AreaFor(const glm::vec2& screen) const {
  if (widestAspect <= 0 || screen.y <= 0 || screen.x <= screen.y * widestAspect)
    return {0, 0, screen.x, screen.y};
  // Whole pixels, so the column's edges stay sharp.
  const float width = std::round(screen.y * widestAspect);
  // With the default aspect, 1920x1080 gives 607.5, rounded to 608, and a left edge at (1920 -
  // 608) / 2 = 656.
  return {std::floor((screen.x - width) / 2), 0, width, screen.y};
}

}  // namespace engine
