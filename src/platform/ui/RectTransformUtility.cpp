/*
 * Answers three questions about a rect on the screen: where a point lies in its local space,
 * whether it contains the point, and where its centre is. A null rect gives false or the zero
 * point, and each call works from the rect's current matrix or corners, with nothing kept between
 * calls.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const glm::vec2& screenPoint,
                                                              glm::vec2& localPoint) {
  if (!rect) return false;
  const glm::mat4& m = rect->LocalToWorldMatrix();
  // A rect scaled to zero on an axis has no inverse; localPoint is then left as the caller had it.
  if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
  localPoint = glm::vec2(glm::inverse(m) * glm::vec4(screenPoint, 0, 1));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        const glm::vec2& screenPoint) {
  if (!rect) return false;
  // On the screen the rect is a parallelogram (UI transforms are affine): measure the point along two of
  // its edges, which needs no matrix inverse.
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  const glm::vec2 origin(corners[0]);
  const glm::vec2 up = glm::vec2(corners[1]) - origin;
  const glm::vec2 right = glm::vec2(corners[3]) - origin;
  const float upLength = glm::dot(up, up);
  const float rightLength = glm::dot(right, right);
  if (upLength <= 0 || rightLength <= 0) return false;
  const glm::vec2 p = screenPoint - origin;
  // Dividing by the squared length gives a fraction of the edge: 50 pixels along a 200 pixel edge
  // is 10000 / 40000 = 0.25. Both ends count as inside.
  const float u = glm::dot(p, right) / rightLength;
  const float v = glm::dot(p, up) / upLength;
  return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

glm::vec2 RectTransformUtility::WorldCenter(const RectTransform* rect) {
  if (!rect) return {0, 0};
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

}  // namespace engine
