// GemBase: marks a gem placed in a level asset by hand, so the attempt counts it.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class GemBase : public engine::Component {
  ENGINE_OBJECT(GemBase, engine::Component)
};

}  // namespace Kel
