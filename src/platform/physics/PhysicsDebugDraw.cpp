/*
 * Turns collider shapes into line segments for DebugLines. Points are worked out in the collider's
 * local space and carried into the world by the pose matrix.
 */
#include "platform/physics/PhysicsDebugDraw.h"

#include <cmath>

#include "platform/physics/ConvexHull.h"
#include "platform/render/DebugLines.h"

namespace engine {

namespace {

glm::vec3 Place(const glm::mat4& pose, const glm::vec3& local) {
  return glm::vec3(pose * glm::vec4(local, 1));
}

}  // namespace

void PhysicsDebugDraw::Sphere(const glm::mat4& pose, float radius, Color color) {
  constexpr int kSegments = 24;
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 previous{};
    // Runs to kSegments inclusive: 25 points give 24 segments, the last closing the circle. The
    // first point only fills `previous`.
    for (int i = 0; i <= kSegments; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSegments;
      const float c = std::cos(a) * radius, s = std::sin(a) * radius;
      const glm::vec3 local = axis == 0   ? glm::vec3(0, c, s)
                              : axis == 1 ? glm::vec3(c, 0, s)
                                          : glm::vec3(c, s, 0);
      const glm::vec3 point = Place(pose, local);
      if (i > 0) DebugLines::Add(previous, point, color);
      previous = point;
    }
  }
}

void PhysicsDebugDraw::Box(const glm::mat4& pose, const glm::vec3& h, Color color) {
  glm::vec3 corners[8];
  // Bits 0, 1 and 2 of i pick the signs of x, y and z: corner 5 (binary 101) is (+x, -y, +z).
  for (int i = 0; i < 8; ++i)
    corners[i] = Place(pose, {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  // Corners that differ in one bit share an edge.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) DebugLines::Add(corners[i], corners[i | bit], color);
}

void PhysicsDebugDraw::Hull(const glm::mat4& pose, const glm::vec3& scale, const ConvexHull& hull,
                            Color color) {
  // Scale is applied before the pose, along the hull's own axes, because a pose taken from Bullet
  // holds only rotation and position.
  auto point = [&](uint32_t i) {
    const btVector3& p = hull.points[i];
    return Place(pose, glm::vec3(p.x(), p.y(), p.z()) * scale);
  };
  for (const auto& [from, to] : hull.edges) DebugLines::Add(point(from), point(to), color);
}

}  // namespace engine
