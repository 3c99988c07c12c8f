// CanvasScaler: scales a root canvas from a reference resolution. The factor blends, on a logarithmic
// scale, between matching the screen's width (0) and its height (1), so a 720x1280 design fills any
// phone in portrait without distortion. On a screen wider than `widestAspect` (a landscape window) the
// canvas takes a centred column of that shape, the screen's height, so a portrait layout stays whole
// and nothing of it crowds into the other.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class CanvasScaler : public Component {
  ENGINE_OBJECT(CanvasScaler, Component)

 public:
  glm::vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0;       // 0 = width, 1 = height
  float widestAspect = 9.0f / 16.0f;  // width over height of the widest area laid out; 0: the whole screen

  float ScaleFactorFor(const glm::vec2& screenSize) const;
  // Where the canvas lies on a screen of that size, in pixels from the bottom left: x, y, width, height.
  glm::vec4 AreaFor(const glm::vec2& screenSize) const;
};

}  // namespace engine
