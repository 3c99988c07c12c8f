// HeroDecal: sits on the hero's animated visual; the bounce clip's event "Instantiate" at the lowest
// point of the bounce leaves a splash on the top obstacle where the ball touched it. The splashes come
// from a small pool of clones kept under this object: a free one is reused, and when all are out the
// oldest is taken back, so steady bouncing allocates nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Prefab;
}

namespace Kel {

class PooledDecal;

class HeroDecal : public engine::Component {
  ENGINE_OBJECT(HeroDecal, engine::Component)

 public:
  std::shared_ptr<engine::Prefab> toInstantiate;  // the splash
  float lifeTime = 1.5f;                          // seconds
  int poolSize = 4;                               // splashes out at once; a bounce every ~0.6 s

  void Awake() override;
  void Instantiate();
  // A splash from the pool, made fresh (the template's local pose, shown) under `parent`; null without
  // a template.
  [[nodiscard]] engine::GameObject* Take(engine::Transform* parent);

 private:
  void Reserve();
  // A new splash in the pool at `slot` (or at its end), hidden at home.
  PooledDecal* Make(const engine::GameObject* original, size_t slot);
  std::vector<engine::Handle<PooledDecal>> pool;
};

}  // namespace Kel
