// RectTransformUtility: converting between screen points and rect-transform spaces. UI world space is
// screen pixels (origin bottom-left), so these work without a camera for screen-overlay canvases.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;

class RectTransformUtility {
 public:
  // The screen point in `rect`'s local space (origin at its pivot). False when the rect cannot be inverted.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const glm::vec2& screenPoint,
                                                 glm::vec2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const glm::vec2& screenPoint);
  // The centre of the rect on the screen.
  static glm::vec2 WorldCenter(const RectTransform* rect);
};

}  // namespace engine
