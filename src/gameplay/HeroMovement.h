// HeroMovement: keeps the hero on the stack's top surface, or pressed into it by the collider offset
// while the hero is moving. The hero never moves sideways: the stack turns beneath it.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class HeroMovement : public engine::Component {
  ENGINE_OBJECT(HeroMovement, engine::Component)

 public:
  float SpeedFactor = 1;  // kept in the format; nothing reads it
  bool disabled = false;

  void Update() override;
};

}  // namespace Kel
