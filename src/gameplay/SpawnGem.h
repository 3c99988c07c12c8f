// SpawnGem: a spot in a level asset where a gem is created.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class SpawnGem : public engine::Component {
  ENGINE_OBJECT(SpawnGem, engine::Component)
};

}  // namespace Kel
