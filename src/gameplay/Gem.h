// Gem: a gem of the level, on a breakable part or from a spawner. It counts itself into the attempt
// when it starts and keeps its designed size whatever the scale of what it sits on; the exploding part
// tells it whether the hero grabbed it (the part the hero hit) or missed it.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class Gem : public engine::Component {
  ENGINE_OBJECT(Gem, engine::Component)
 public:
  static constexpr float grabAnimationSpeed = 10;

  void Start() override;
  void Grabbed();
  void Missed() {}
};

}  // namespace Kel
