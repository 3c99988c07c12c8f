/*
 * Moves the hero's height each frame part of the way toward a target made of the stack's top, the
 * press offset and, after the win, the finish's landing height.
 */
#include "gameplay/HeroMovement.h"

#include <algorithm>

#include "config/KelConfig.h"
#include "gameplay/Hero.h"
#include "gameplay/Obstacle.h"
#include "gameplay/PlayGround.h"
#include "gameplay/SpawnReward.h"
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
  // The latched flag, as a press after the win can still turn the state to Moving.
  const bool won = hero && hero->finished;
  const bool pressing = hero && hero->State() == Hero::StateMode::Moving && !won;
  glm::vec3 at = transform->Position();
  const float target =
      ground->TopY() - (pressing ? gameplay->ballColliderOffset : 0.0f) + (won ? Landing() : 0.0f);
  // The share of the gap closed this frame, capped at 1 so a long frame can't overshoot the
  // target.
  const float t = std::clamp(gameplay->moveSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
  at.y += (target - at.y) * t;
  transform->SetPosition(at);
}

// Searches the last obstacle until a SpawnReward is found, then reuses it; without one the height
// is 0.
float HeroMovement::Landing() {
  if (!finish) {
    const auto& obstacles = PlayGround::Instance()->Obstacles();
    if (Obstacle* end = obstacles.empty() ? nullptr : obstacles.back().Get())
      finish = end->gameObject->GetComponentInChildren<SpawnReward>();
  }
  const SpawnReward* reward = finish.Get();
  return reward ? reward->landingHeight : 0.0f;
}

}  // namespace Kel
