// ShowcaseSmash: the pressing ball of the physics showcase. It sinks at `pressSpeed` through the top
// `rings` rings of `tower` (a ShowcaseTower with triggers) and rests on the next. Each ring whose trigger
// it enters bursts: its pieces leave the turning stack as rigid bodies on the debris layer, flying
// outward and spinning, gone after `debrisLife` seconds, and the ring below has its triggers turned on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Brimel {

class ShowcaseSmash final : public engine::Component {
  ENGINE_OBJECT(ShowcaseSmash, engine::Component)

 public:
  engine::Handle<engine::GameObject> tower;
  int rings = 5;
  float pressSpeed = 1.5f;
  float spacing = 0.43f;
  float outwardSpeed = 2.5f;
  float upwardSpeed = 2.0f;
  float debrisLife = 3.0f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  int Burst() const { return burst; }

 private:
  void BurstRing(engine::Transform& ring);
  float restY = 0;
  int burst = 0;
};

}  // namespace Brimel
