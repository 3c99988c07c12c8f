#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const glm::vec2& screenPoint,
                                                              glm::vec2& localPoint) {
  if (!rect) return false;
  const glm::mat4& m = rect->LocalToWorldMatrix();
  if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
  localPoint = glm::vec2(glm::inverse(m) * glm::vec4(screenPoint, 0, 1));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        const glm::vec2& screenPoint) {
  return rect && rect->ContainsWorldPoint(screenPoint);
}

glm::vec2 RectTransformUtility::WorldCenter(const RectTransform* rect) {
  if (!rect) return {0, 0};
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

}  // namespace engine
