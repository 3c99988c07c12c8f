// ShowcaseSpin: turns its object at a constant rate about its local axes (degrees per second of game
// time). Makes the showcase and benchmark towers turn.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Brimel {

class ShowcaseSpin final : public engine::Component {
  ENGINE_OBJECT(ShowcaseSpin, engine::Component)

 public:
  glm::vec3 degreesPerSecond{0, 60, 0};
  void Update() override;
};

}  // namespace Brimel
