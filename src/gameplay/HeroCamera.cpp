/*
 * Chooses one configured shot per frame from the hero's state and eases the main camera into it.
 * Start seeds the animated pose from the camera as placed, LateUpdate picks the shot, Drift or
 * Follow moves the stored pose towards it, and the result is then written to the camera. The
 * finished flag latches the win shot until a hero in Ready clears it.
 */
#include "gameplay/HeroCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "config/KelConfig.h"
#include "gameplay/ExtensionMethods.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Camera.h"

namespace Kel {

ENGINE_DEFINE_TYPE(HeroCamera, "HeroCamera") {}

namespace {

using Framing = Config::StaticData::CameraProperties;

glm::vec3 Blend(const glm::vec3& from, const glm::vec3& to, float t) {
  // Capped at 1, so a long frame lands on the shot instead of overshooting it.
  return glm::mix(from, to, std::clamp(t, 0.0f, 1.0f));
}

// Euler angles read back from a transform lie in 0..360; the framings are written about 0.
glm::vec3 Signed(glm::vec3 degrees) {
  // 350 becomes -10, so a blend to 5 turns through 15 degrees and not 345.
  for (int i = 0; i < 3; ++i)
    if (degrees[i] > 180) degrees[i] -= 360;
  return degrees;
}

glm::vec3 RotationNoise(float t, float noise) {
  return glm::vec3(std::sin(0.4f * t), std::sin(0.5f * t), std::cos(0.6f * t)) * noise * 0.3f;
}

}  // namespace

void HeroCamera::Start() {
  if (engine::Camera* camera = engine::Camera::Main()) {
    fov = camera->fieldOfView;
    position = camera->transform->LocalPosition();
    rotation = Signed(camera->transform->LocalEulerAngles());
  }
}

template <class Properties>
void HeroCamera::Drift(const Properties& p, const glm::vec3& hero, float t, float dt) {
  fov = p.fov;
  const glm::vec3 drift =
      glm::vec3(std::sin(0.6f * t), std::cos(0.4f * t), std::sin(0.4f * t)) * p.noise * 0.3f;
  position = Blend(position, p.positionRotation.position + hero + drift, p.blendSpeed * dt);
  rotation = Blend(rotation, p.positionRotation.rotation + RotationNoise(t, p.noise), p.blendSpeed * dt);
}

template <class Properties>
void HeroCamera::Follow(const Properties& p, const glm::vec3& hero, float t, float dt, float tiltPerUnit) {
  fov = p.fov;
  const glm::vec3 target = p.positionRotation.position + hero;
  // The height before the blend shows how far the camera trails. Trailing by 2 units at 5 degrees
  // per unit adds 10 degrees of pitch, which fades as the camera catches up.
  const float oldY = position.y;
  position = Blend(position, target, p.blendSpeed * dt);
  glm::vec3 aim = p.positionRotation.rotation;
  aim.x += std::fabs(target.y - oldY) * tiltPerUnit;
  rotation = Blend(rotation, aim + RotationNoise(t, p.noise), p.blendSpeed * dt);
}

// After the hero has moved this frame, so the shot never lags a frame behind.
void HeroCamera::LateUpdate() {
  const Hero* hero = PlayGround::GetHero();
  if (!hero) return;
  const auto& camera = KelConfig::StaticData().camera;
  const float t = static_cast<float>(engine::Time::TimeSinceStart());
  const float dt = engine::Time::DeltaTime();
  const glm::vec3 at = hero->transform->Position();
  using State = Hero::StateMode;
  const State state = hero->State();
  if (state == State::Ready) finished = false;
  // Tested ahead of the other states, so Idle and Moving reports after the win cannot bring back
  // the follow shot.
  if (finished) {
    Drift(camera.finished, at, t, dt);
  } else if (state == State::Ready) {
    Drift(camera.starting, at, t, dt);
  } else if (state == State::Losing || state == State::Losed) {
    Drift(camera.loosed, at, t, dt);
  } else if (state == State::Finished || hero->finished) {
    // The hero's own flag too: a press in the frame of the win already reports Moving or Idle.
    finished = true;
    Drift(camera.finished, at, t, dt);
  } else {
    Follow(PlayModel::stats.isImortal ? camera.playingCombo : camera.playingNormal, at, t, dt,
           camera.rotationBasedOnHeroSpeed);
  }
  if (engine::Camera* main = engine::Camera::Main()) {
    main->transform->SetLocalPosition(position);
    main->transform->SetLocalEulerAngles(rotation);
    // Unlike the pose, the field of view changes at a fixed rate of 20 degrees per second: from 60
    // to 50 takes half a second.
    main->fieldOfView = ExtensionMethods::MoveTowards(main->fieldOfView, fov, 20 * dt);
  }
}

}  // namespace Kel
