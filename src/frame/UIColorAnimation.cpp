/*
 * Colours a graphic from a gradient over time. Each Update moves `time` by the rule of wrapMode,
 * divides it by `length` to find the place in the gradient, and writes that colour into the
 * channels copyMode selects. Awake settles the graphic and the starting time before Start applies
 * the first colour.
 */
#include "frame/UIColorAnimation.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(UIColorAnimation, "UIColorAnimation") {
  type.Field("graphic", &UIColorAnimation::graphic);
  type.Field("gradient", &UIColorAnimation::gradient);
  type.Field("copyMode", &UIColorAnimation::copyMode);
  type.Field("wrapMode", &UIColorAnimation::wrapMode);
  type.Field("speed", &UIColorAnimation::speed);
  type.Field("length", &UIColorAnimation::length);
  type.Field("randomTime", &UIColorAnimation::randomTime);
  type.Field("time", &UIColorAnimation::time);
  type.Field("timeAdvance", &UIColorAnimation::timeAdvance);
}

void UIColorAnimation::Awake() {
  if (!graphic) graphic = GetComponent<engine::Graphic>();
  if (randomTime) time = engine::Random::Range(0.0f, length);
}

void UIColorAnimation::Start() {
  Update();  // the right colour from the first frame on
}

void UIColorAnimation::Update() {
  const float dt = engine::Time::DeltaTime();
  switch (wrapMode) {
    case WrapMode::Once:
      if (time < length) time = std::clamp(time + speed * dt, 0.0f, length);
      break;
    case WrapMode::Loop:
      time += speed * dt;
      // The overshoot is dropped: with length 2, a step from 1.9 to 2.2 restarts at 0, not 0.2.
      if (time > length) time = 0;
      break;
    case WrapMode::PingPong:
      // Clamping makes time land exactly on an end, where the direction flips: with length 1, a
      // step of 0.1 from 0.95 stops at 1 and then turns back. The max keeps the upper bound from
      // falling below 0, which std::clamp does not allow.
      time = std::clamp(time + timeAdvance * speed * dt, 0.0f, std::max(length, 0.0f));
      if (time <= 0 || time >= length) timeAdvance = -timeAdvance;
      break;
  }
  engine::Graphic* target = graphic.Get();
  if (!target) return;
  // A pass of no length has only its start to show (rather than a colour made of 0 / 0).
  const engine::Color c = gradient.Evaluate(length > 0 ? time / length : 0.0f);
  engine::Color& out = target->color;
  switch (copyMode) {
    case CopyMode::All:
      out = c;
      break;
    case CopyMode::RGB:
      // The graphic keeps its own alpha, so a fade set elsewhere survives.
      out = engine::Color(c.r, c.g, c.b, out.a);
      break;
    case CopyMode::A:
      out.a = c.a;
      break;
  }
}

}  // namespace Brimel
