// HeroCamera: drives the main camera from the hero's state: a slow drifting shot while the hero waits
// to start, a follow shot during play that pitches down the faster the hero sinks (another framing in
// full combo), and drifting shots once the level is won or lost. Every framing is a record of the
// static configuration, and every change of shot is a blend, but one: a new hero (a new attempt, a new
// level) cuts straight to its starting shot, as the old shot may have been far down another tower. A
// death kicks the camera: a short shake and a punch in toward the ball.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Kel::Config {
struct StaticData;
}

namespace Kel {

class Hero;

class HeroCamera : public engine::Component {
  ENGINE_OBJECT(HeroCamera, engine::Component)

 public:
  float fov = 0;                // target field of view, degrees
  glm::vec3 position{0, 0, 0};  // camera local position being animated
  glm::vec3 rotation{0, 0, 0};  // camera local Euler angles being animated
  bool finished = false;        // the win shot is latched
  float deathShake = 0.09f;     // world units the camera shakes by when the ball dies
  float deathPunch = 0.14f;     // the share of the way to the ball the camera punches in by
  float deathKickSeconds = 0.45f;

  void Start() override;
  void LateUpdate() override;

  // The shake and punch-in at `seconds` after a death: an offset from the shot's position toward
  // `toBall` (the ball from the camera), zero once the kick is over.
  glm::vec3 DeathKick(float seconds, const glm::vec3& toBall) const;

 private:
  template <class Properties>
  void Drift(const Properties& p, const glm::vec3& hero, float t, float blend);
  template <class Properties>
  void Follow(const Properties& p, const glm::vec3& hero, float t, float blend, float tiltPerUnit);

  engine::Handle<Hero> framed;  // the hero the shots follow; another one cuts to its starting shot
  bool wasLosing = false;
  double diedAt = -1;  // game time of the last death, below 0 before any
};

}  // namespace Kel
