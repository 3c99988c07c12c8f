// PhysicsDebugDraw: collider outlines as debug lines (the renderer's line pass draws them): a sphere as
// three circles, a box as its twelve edges, a convex hull as its edges.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace engine {

struct ConvexHull;

class PhysicsDebugDraw {
 public:
  static void Sphere(const glm::mat4& pose, float radius, Color color);
  static void Box(const glm::mat4& pose, const glm::vec3& halfSize, Color color);
  static void Hull(const glm::mat4& pose, const glm::vec3& scale, const ConvexHull& hull, Color color);
};

}  // namespace engine
