/*
 * Each frame computes the height afresh from the engine clock and the position captured in Start,
 * so no error builds up over time.
 */
#include "showcase/ShowcaseBounce.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseBounce, "ShowcaseBounce") {
  type.Field("height", &ShowcaseBounce::height);
  type.Field("period", &ShowcaseBounce::period);
}

void ShowcaseBounce::Start() {
  rest = transform->LocalPosition();
}

void ShowcaseBounce::Update() {
  // The period must not be zero, since it divides here.
  const double phase = std::fmod(engine::Time::TimeSinceStart(), static_cast<double>(period)) / period;
  // A parabola per bounce: what a ball under constant gravity does.
  const float s = static_cast<float>(phase * 2 - 1);
  // With period 0.6 and height 0.8, time 0.75 gives phase 0.25, s = -0.5 and a lift of 0.6.
  transform->SetLocalPosition(rest + glm::vec3(0, height * (1 - s * s), 0));
}

}  // namespace Brimel
