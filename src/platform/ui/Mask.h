// Mask: clips the object's children to its rect, for drawing and for the pointer: a point outside the
// mask hits nothing below it. The mask's own graphic is drawn only when `showMaskGraphic` is set.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

class Mask : public Component {
  ENGINE_OBJECT(Mask, Component)

 public:
  bool showMaskGraphic = true;

  // Whether a screen point lies inside the clipping rect.
  bool Contains(const glm::vec2& screenPoint) const;
};

}  // namespace engine
