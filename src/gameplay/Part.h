// Part: one piece of an obstacle's ring: breakable, a death zone, or a piece of the end obstacle. A
// breakable part may carry a gem at its gem spot; the generator asks for it through EnableGem.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
}

namespace Kel {

class Gem;

enum class PartType { DeathZone = 0, Breakable = 1, LevelEnd = 2 };

class Part : public engine::Component {
  ENGINE_OBJECT(Part, engine::Component)

 public:
  engine::Handle<engine::Transform> gemSpawnPos;  // may be absent
  PartType type = PartType::Breakable;
  bool hasGem = false;                       // the part may carry a gem
  engine::Handle<engine::Collider> trigger;  // the part's own collider, used as a trigger

  glm::vec3 bondingBoxSize{0, 0, 0};
  bool exploded = false;
  bool isCauseOfExplosion = false;
  engine::Handle<Gem> gem;  // the gem placed on the part, if any

  glm::vec3 BondingBoxSize() const { return bondingBoxSize; }
  // Places a gem at the gem spot of a breakable part that may carry one.
  void EnableGem();
};

}  // namespace Kel
