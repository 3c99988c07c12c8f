// Collision: what a component's OnCollisionEnter hears, seen from its own object: the other collider,
// the contact point, the normal pointing from the other collider toward this one, and the relative
// velocity (this body's velocity at the contact minus the other's, from before the step that made the
// contact). RaycastHit: what a ray cast found.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct Collision {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec3 relativeVelocity{0};
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0, 1, 0};
  float distance = 0;
};

// World-space axis-aligned bounds.
struct Bounds {
  glm::vec3 min{0}, max{0};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

}  // namespace engine
