// HeroDecal: sits on the hero's animated visual; the bounce clip's event "Instantiate" at the lowest
// point of the bounce leaves a splash on the top obstacle where the ball touched it.
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace engine {
class Prefab;
}

namespace Kel {

class HeroDecal : public engine::Component {
  ENGINE_OBJECT(HeroDecal, engine::Component)

 public:
  std::shared_ptr<engine::Prefab> toInstantiate;  // the splash
  float lifeTime = 1.5f;                          // seconds

  void Instantiate();
};

}  // namespace Kel
