// Key: a key pickup of the level; it counts itself into the attempt when it starts.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class Key : public engine::Component {
  ENGINE_OBJECT(Key, engine::Component)
 public:
  void Start() override;
};

}  // namespace Kel
