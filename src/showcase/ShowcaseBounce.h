// ShowcaseBounce: bounces its object up and down above where it started, like the ball on the top ring:
// quick off the ring, slow at the top.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Brimel {

class ShowcaseBounce final : public engine::Component {
  ENGINE_OBJECT(ShowcaseBounce, engine::Component)

 public:
  float height = 0.8f;  // top of the bounce above the start
  float period = 0.6f;  // seconds from one touch of the ring to the next
  void Start() override;
  void Update() override;

 private:
  glm::vec3 rest{0};
};

}  // namespace Brimel
