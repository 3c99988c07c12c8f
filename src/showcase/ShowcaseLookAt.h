// ShowcaseLookAt: points its object's forward axis at a world point when it wakes (the showcase and
// benchmark cameras are placed by position and target).
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Brimel {

class ShowcaseLookAt final : public engine::Component {
  ENGINE_OBJECT(ShowcaseLookAt, engine::Component)

 public:
  glm::vec3 target{0, 0, 0};
  void Awake() override;
};

}  // namespace Brimel
