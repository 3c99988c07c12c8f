/*
 * Eases the hero's height towards the top of the stack each frame, leaving x and z alone.
 */
#include "gameplay/HeroMovement.h"

#include <algorithm>

#include "config/KelConfig.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(HeroMovement, "HeroMovement") {
  type.Field("disabled", &HeroMovement::disabled);
}

void HeroMovement::Update() {
  if (disabled) return;
  PlayGround* ground = PlayGround::Instance();
  if (ground->Obstacles().empty()) return;
  const auto gameplay = KelConfig::Gameplay();
  const Hero* hero = GetComponent<Hero>();
  const bool pressing = hero && hero->State() == Hero::StateMode::Moving;
  glm::vec3 at = transform->Position();
  // With the top at 3 and an offset of 0.2, a pressing hero aims for 2.8.
  const float target = ground->TopY() - (pressing ? gameplay->ballColliderOffset : 0.0f);
  // Capped at 1, so a long frame lands on the target instead of passing it.
  const float t = std::clamp(gameplay->moveSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
  at.y += (target - at.y) * t;
  transform->SetPosition(at);
}

}  // namespace Kel
