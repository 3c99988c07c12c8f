// SpawnReward: the chest of the end obstacle, which shows the level's reward (a key, a gem pack or
// nothing) and opens when the hero lands on it.
#pragma once

#include "config/KelFactory.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Brimel {
class SimpleAnimation;
}

namespace Kel {

class SpawnReward : public engine::Component {
  ENGINE_OBJECT(SpawnReward, engine::Component)

 public:
  engine::Handle<Brimel::SimpleAnimation> chest;  // the chest model; its animation 0 opens it
  engine::Handle<engine::Transform> reward;       // the reward display, once created
  KelFactory::SoundEffects::LevelEndSound endSound;
  bool performed = false;
};

}  // namespace Kel
