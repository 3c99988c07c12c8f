// Combo tuning: from which level combos count, the value that makes the hero immortal and how fast
// the combo drains.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace Kel::Config {

struct Combo {
  ENGINE_RECORD(Combo)

 public:
  int minLevel = 0;
  int count = 10;
  float decreaseSpeedNormal = 1;
  float decreaseSpeedIsMortal = 3;
};

}  // namespace Kel::Config
