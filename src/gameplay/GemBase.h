// GemBase: marks a gem display placed in a level asset (a gem pack), so the attempt counts it when it
// is created.
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class GemBase : public engine::Component {
  ENGINE_OBJECT(GemBase, engine::Component)
 public:
  void Awake() override;
};

}  // namespace Kel
