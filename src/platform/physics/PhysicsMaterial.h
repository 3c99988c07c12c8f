// PhysicsMaterial: how a collider's surface behaves in contacts: friction and bounciness (0 = no
// bounce, 1 = keeps all its speed), shared by every collider that refers to it. Two touching
// colliders use the mean of their frictions and the larger bounciness, so one bouncy ball bounces on
// any floor. A collider without a material has friction 0.6 and bounciness 0.
// JSON: {"$type": "PhysicsMaterial", "friction": 0.4, "bounciness": 0.9}
#pragma once

#include "platform/assets/Resource.h"

namespace engine {

class PhysicsMaterial final : public Asset {
  ENGINE_ASSET(PhysicsMaterial, Asset)

 public:
  static constexpr float kDefaultFriction = 0.6f;
  float friction = kDefaultFriction;
  float bounciness = 0;
};

}  // namespace engine
