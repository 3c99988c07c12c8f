// HeroCamera: drives the main camera from the hero's state: a slow drifting shot while the hero waits
// to start, a follow shot during play that pitches down the faster the hero sinks (another framing in
// full combo), and drifting shots once the level is won or lost. Every framing is a record of the
// static configuration, and every change of shot is a blend.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Kel::Config {
struct StaticData;
}

namespace Kel {

class HeroCamera : public engine::Component {
  ENGINE_OBJECT(HeroCamera, engine::Component)

 public:
  float fov = 0;                // target field of view, degrees
  glm::vec3 position{0, 0, 0};  // camera local position being animated
  glm::vec3 rotation{0, 0, 0};  // camera local Euler angles being animated
  bool finished = false;        // the win shot is latched

  void Start() override;
  void LateUpdate() override;

 private:
  template <class Properties>
  void Drift(const Properties& p, const glm::vec3& hero, float t, float dt);
  template <class Properties>
  void Follow(const Properties& p, const glm::vec3& hero, float t, float dt, float tiltPerUnit);
};

}  // namespace Kel
