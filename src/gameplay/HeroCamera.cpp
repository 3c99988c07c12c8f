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

ENGINE_DEFINE_TYPE(HeroCamera, "HeroCamera") {
  type.Field("deathShake", &HeroCamera::deathShake)
      .Field("deathPunch", &HeroCamera::deathPunch)
      .Field("deathKickSeconds", &HeroCamera::deathKickSeconds);
}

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
void HeroCamera::Drift(const Properties& p, const glm::vec3& hero, float t, float blend) {
  fov = p.fov;
  const glm::vec3 drift =
      glm::vec3(std::sin(0.6f * t), std::cos(0.4f * t), std::sin(0.4f * t)) * p.noise * 0.3f;
  position = Blend(position, p.positionRotation.position + hero + drift, blend);
  rotation = Blend(rotation, p.positionRotation.rotation + RotationNoise(t, p.noise), blend);
}

template <class Properties>
void HeroCamera::Follow(const Properties& p, const glm::vec3& hero, float t, float blend, float tiltPerUnit) {
  fov = p.fov;
  const glm::vec3 target = p.positionRotation.position + hero;
  const float oldY = position.y;
  position = Blend(position, target, blend);
  glm::vec3 aim = p.positionRotation.rotation;
  aim.x += std::fabs(target.y - oldY) * tiltPerUnit;
  rotation = Blend(rotation, aim + RotationNoise(t, p.noise), blend);
}

glm::vec3 HeroCamera::DeathKick(float seconds, const glm::vec3& toBall) const {
  if (seconds < 0 || seconds >= deathKickSeconds || deathKickSeconds <= 0) return glm::vec3(0);
  // A punch that peaks at once and eases out, and a shake that dies away faster.
  const float left = 1 - seconds / deathKickSeconds;
  const float punch = deathPunch * left * left * std::min(1.0f, seconds * 40);
  const float shake = deathShake * left * left * left;
  const glm::vec3 jitter(std::sin(seconds * 71 + 0.3f), std::sin(seconds * 59 + 1.7f),
                         std::sin(seconds * 83));
  return toBall * punch + jitter * shake;
}

// After the hero has moved this frame, so the shot never lags a frame behind.
void HeroCamera::LateUpdate() {
  Hero* hero = PlayGround::GetHero();
  if (!hero) return;
  const auto& camera = KelConfig::StaticData().camera;
  const float t = static_cast<float>(engine::Time::TimeSinceStart());
  const float dt = engine::Time::DeltaTime();
  const glm::vec3 at = hero->transform->Position();
  using State = Hero::StateMode;
  const State state = hero->State();
  // A new hero in its starting shot is framed at once: blending from the last shot, which may have
  // been far down the last tower, would lose the ball above the screen for a second.
  const bool cut = framed.Get() != hero && state == State::Ready;
  framed = hero;
  const auto blend = [&](const auto& p) { return cut ? 1.0f : p.blendSpeed * dt; };
  if (state == State::Ready) finished = false;
  if (finished) {
    Drift(camera.finished, at, t, blend(camera.finished));
  } else if (state == State::Ready) {
    Drift(camera.starting, at, t, blend(camera.starting));
  } else if (state == State::Losing || state == State::Losed) {
    Drift(camera.loosed, at, t, blend(camera.loosed));
  } else if (state == State::Finished || hero->finished) {
    // The hero's own flag too: a press in the frame of the win already reports Moving or Idle.
    finished = true;
    Drift(camera.finished, at, t, blend(camera.finished));
  } else {
    const auto& p = PlayModel::stats.isImortal ? camera.playingCombo : camera.playingNormal;
    Follow(p, at, t, blend(p), camera.rotationBasedOnHeroSpeed);
  }
  const bool losing = state == State::Losing;
  if (losing && !wasLosing) diedAt = engine::Time::TimeSinceStart();
  wasLosing = losing;
  if (engine::Camera* main = engine::Camera::Main()) {
    const glm::vec3 kick =
        diedAt < 0 ? glm::vec3(0)
                   : DeathKick(static_cast<float>(engine::Time::TimeSinceStart() - diedAt), at - position);
    main->transform->SetLocalPosition(position + kick);
    main->transform->SetLocalEulerAngles(rotation);
    main->fieldOfView = cut ? fov : ExtensionMethods::MoveTowards(main->fieldOfView, fov, 20 * dt);
  }
}

}  // namespace Kel
