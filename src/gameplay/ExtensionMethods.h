// ExtensionMethods: small maths helpers of the gameplay code.
#pragma once

#include <glm/vec2.hpp>

namespace Kel {

class ExtensionMethods {
 public:
  // `value` moved linearly from the range oldBaund (x low, y high) to newBaund; no clamping.
  static float Remap(float value, const glm::vec2& oldBaund, const glm::vec2& newBaund) {
    return newBaund.x + (value - oldBaund.x) * (newBaund.y - newBaund.x) / (oldBaund.y - oldBaund.x);
  }
};

}  // namespace Kel
