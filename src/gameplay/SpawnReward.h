// SpawnReward: the chest of the end obstacle. When it starts it shows the level's reward (a key, a gem
// pack or nothing) hidden at the chest; the first time the hero lands on it the chest opens, the
// reward shows and the reward's sound follows after its delay.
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

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Perform();
};

}  // namespace Kel
