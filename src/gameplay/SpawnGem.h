// SpawnGem: a spot in a level asset where a gem is created when it starts; the spot and the gem each
// count once into the attempt.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class SpawnGem : public engine::Component {
  ENGINE_OBJECT(SpawnGem, engine::Component)
 public:
  void Start() override;
};

}  // namespace Kel
