// Obstacle: one ring of the stack, made of the parts below it. It collects its parts and keeps its
// scale from before the theme widening when it is created.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Kel {

class Part;

class Obstacle : public engine::Component {
  ENGINE_OBJECT(Obstacle, engine::Component)

 public:
  std::vector<engine::Handle<Part>> parts;
  glm::vec3 defaultScale{1, 1, 1};

  void Awake() override;
  // Asks every part to place its gem.
  void EnableGem();
};

}  // namespace Kel
