/*
 * Sets the shadow's height from the stack's top and its width from the ball's height, in
 * LateUpdate, after the frame's Update calls have moved the hero.
 */
#include "gameplay/HeroShadow.h"

#include <algorithm>

#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(HeroShadow, "HeroShadow") {
  type.Field("ball", &HeroShadow::ball)
      .Field("fullHeight", &HeroShadow::fullHeight)
      .Field("smallest", &HeroShadow::smallest);
}

void HeroShadow::LateUpdate() {
  // Only on a hero in play: a shop preview has lost its Hero.
  if (!gameObject->GetComponentInParent<Hero>()) return;
  PlayGround* ground = PlayGround::Instance();
  if (ground->Obstacles().empty()) return;
  const float top = ground->TopY();
  glm::vec3 at = transform->Position();
  at.y = top + 0.004f;
  transform->SetPosition(at);
  const engine::Transform* bouncing = ball.Get();
  // A ball that has burst casts nothing.
  if (bouncing && !bouncing->gameObject->ActiveInHierarchy()) {
    // Zero width hides it with the object still active, so the shadow returns if the ball does.
    transform->SetLocalScale({0, 1, 0});
    return;
  }
  const float height = bouncing ? bouncing->Position().y - top : 0.0f;
  // With the default fields, a ball 0.45 up gives t 0.5 and scale 0.775; one below the surface
  // keeps full size.
  const float t = std::clamp(height / std::max(fullHeight, 1e-3f), 0.0f, 1.0f);
  const float scale = 1.0f + (smallest - 1.0f) * t;
  transform->SetLocalScale({scale, 1, scale});
}

}  // namespace Kel
