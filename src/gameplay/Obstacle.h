// Obstacle: one ring of the stack, made of the parts below it. It collects its parts and keeps its
// scale from before the theme widening when it is created; it swells while the hero sits on one of its
// death zones, and holds the splash decals the hero's bounces leave on it.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Prefab;
}

namespace Kel {

class Part;

class Obstacle : public engine::Component {
  ENGINE_OBJECT(Obstacle, engine::Component)

 public:
  std::vector<engine::Handle<Part>, engine::RecycledAllocator<engine::Handle<Part>>> parts;
  glm::vec3 defaultScale{1, 1, 1};

  void Awake() override;
  // Asks every part to place its gem.
  void EnableGem();
  // Turns on the triggers of every part: the obstacle becomes the top one.
  void EnableCollider();
  // From defaultScale (factor 0) to its swollen size (factor at the leniency time), clamped.
  void SetObstacleScale(float factor);
  // Clones `decal` onto the parts near `position` in turn (the last near one keeps it), at the top
  // surface, gone after `lifeTime`; with a vibration and the contact sound.
  void AddDecal(const engine::GameObject* decal, const glm::vec3& position, float lifeTime);
  // Puts an existing splash onto the parts near `position` as AddDecal does, with its vibration and
  // sound unless `feedback` is false (a death has its own); false (and the error logged) when no part
  // was near. Its lifetime is the caller's.
  bool PlaceDecal(engine::GameObject* decal, const glm::vec3& position, bool feedback = true);
  // The transform splashes are made under: the playground's first obstacle, else this one.
  engine::Transform* TopTransform();
};

}  // namespace Kel
