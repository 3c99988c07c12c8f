// Key: a key of the level the hero can pick up.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class Key : public engine::Component {
  ENGINE_OBJECT(Key, engine::Component)
};

}  // namespace Kel
