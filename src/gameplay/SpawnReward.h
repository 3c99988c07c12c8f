// SpawnReward: the chest of the end obstacle. When it starts it shows the level's reward (a key, a gem
// pack or nothing) hidden at the chest; the first time the hero lands on it the chest opens, the
// reward shows and the reward's sound follows after its delay. The won ball lands on its rim.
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
  float landingHeight = 0;  // how far over the ring's top the won ball rests on the chest

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Perform();
};

}  // namespace Kel
