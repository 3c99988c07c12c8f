// CanvasScaler: scales a root canvas from a reference resolution. The factor blends, on a logarithmic
// scale, between matching the screen's width (0) and its height (1), so a 720x1280 design fills any
// phone in portrait without distortion.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

class CanvasScaler : public Component {
  ENGINE_OBJECT(CanvasScaler, Component)

 public:
  glm::vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0;  // 0 = width, 1 = height

  float ScaleFactorFor(const glm::vec2& screenSize) const;
};

}  // namespace engine
