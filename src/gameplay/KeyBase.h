// KeyBase: marks a key placed in a level asset by hand, so the attempt counts it.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class KeyBase : public engine::Component {
  ENGINE_OBJECT(KeyBase, engine::Component)
};

}  // namespace Kel
