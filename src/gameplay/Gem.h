// Gem: a gem of the level, on a breakable part or from a spawner; the hero collects the one on the part
// it breaks.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class Gem : public engine::Component {
  ENGINE_OBJECT(Gem, engine::Component)
 public:
  static constexpr float grabAnimationSpeed = 10;
};

}  // namespace Kel
