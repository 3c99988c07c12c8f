// ExtensionMethods: small maths helpers of the gameplay code: the linear remap of the breaking pitch,
// moving a value toward a target without overshooting it, and the game's approximate float equality.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Kel {

class ExtensionMethods {
 public:
  // `value` moved linearly from the range oldBaund (x low, y high) to newBaund; no clamping.
  static float Remap(float value, const glm::vec2& oldBaund, const glm::vec2& newBaund) {
    return newBaund.x + (value - oldBaund.x) * (newBaund.y - newBaund.x) / (oldBaund.y - oldBaund.x);
  }

  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }

  static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0) return target;
    return current + delta / distance * maxDelta;
  }

  // |a - b| below a millionth of the larger, or below 8 times the smallest positive float.
  static bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * 1.17549435e-38f);
  }
};

}  // namespace Kel
