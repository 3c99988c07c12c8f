// AutoRotate: turns its object at a constant rate about its local axes (degrees per second); the
// playground's stack and spinning shop previews use it.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Kel {

class AutoRotate : public engine::Component {
  ENGINE_OBJECT(AutoRotate, engine::Component)

 public:
  glm::vec3 rotation{0, 0, 0};

  void Update() override;
};

}  // namespace Kel
