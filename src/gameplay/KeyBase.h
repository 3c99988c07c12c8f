// KeyBase: marks a key display placed in a level asset, so the attempt counts it when it is created.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class KeyBase : public engine::Component {
  ENGINE_OBJECT(KeyBase, engine::Component)
 public:
  void Awake() override;
};

}  // namespace Kel
