// HeroMovement: keeps the hero on the stack's top surface, or pressed into it by the collider offset
// while the hero is moving. Once the level is won it lands on the finish (the end chest's rim) and
// stays on it, pressed or not. The hero never moves sideways: the stack turns beneath it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Kel {

class SpawnReward;

class HeroMovement : public engine::Component {
  ENGINE_OBJECT(HeroMovement, engine::Component)

 public:
  float SpeedFactor = 1;  // kept in the format; nothing reads it
  bool disabled = false;

  void Update() override;

 private:
  // How high over the top surface a won hero rests: the finish's landing height.
  float Landing();
  engine::Handle<SpawnReward> finish;
};

}  // namespace Kel
