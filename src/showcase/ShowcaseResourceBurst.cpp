/*
 * Launches particles in timed bursts and adds up what lands. Update runs a single timer that paces
 * both the particles within a burst and the bursts themselves, while Launch picks a start point
 * for each. Arrivals come back through the particle graphic's onArrived event, which Start
 * subscribes to and OnDestroy leaves, and Land turns them into the new balance.
 */
#include "showcase/ShowcaseResourceBurst.h"

#include <charconv>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/RectTransformUtility.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseResourceBurst, "ShowcaseResourceBurst") {
  type.Field("particles", &ShowcaseResourceBurst::particles);
  type.Field("source", &ShowcaseResourceBurst::source);
  type.Field("counter", &ShowcaseResourceBurst::counter);
  type.Field("count", &ShowcaseResourceBurst::count);
  type.Field("radius", &ShowcaseResourceBurst::radius);
  type.Field("spread", &ShowcaseResourceBurst::spread);
  type.Field("interval", &ShowcaseResourceBurst::interval);
  type.Field("delay", &ShowcaseResourceBurst::delay);
  type.Field("balance", &ShowcaseResourceBurst::balance);
}

void ShowcaseResourceBurst::Start() {
  // A negative start makes the delay: with `delay` 2 the timer runs from -2 and Update launches
  // nothing until it reaches 0.
  timer = -delay;
  ShowBalance();
  if (UiResourceParticle* target = particles.Get()) {
    // The callback holds a handle and not `this`, so an arrival after this component is gone finds
    // null and does nothing.
    engine::Handle<ShowcaseResourceBurst> self(this);
    landing = target->onArrived.Add([self](int arrived) {
      if (ShowcaseResourceBurst* burst = self.Get()) burst->Land(arrived);
    });
  }
}

void ShowcaseResourceBurst::OnDestroy() {
  if (UiResourceParticle* target = particles.Get(); target && landing) target->onArrived.Remove(landing);
}

void ShowcaseResourceBurst::Update() {
  timer += engine::Time::UnscaledDeltaTime();
  if (timer < 0 || count <= 0) return;
  // The burst's particles set off one after another over `spread`, not all in one frame.
  while (launched < count && timer >= spread * static_cast<float>(launched) / static_cast<float>(count)) {
    Launch();
    ++launched;
  }
  if (timer >= interval) {
    // Subtracting keeps the remainder, so bursts do not drift: a timer at 3.02 starts the next one
    // at 0.02.
    timer -= interval;
    launched = 0;
  }
}

void ShowcaseResourceBurst::Launch() {
  UiResourceParticle* target = particles.Get();
  const engine::RectTransform* from = source.Get();
  if (!target || !from) return;
  glm::vec2 centre(0);
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          target->GetRectTransform(), engine::RectTransformUtility::WorldCenter(from), centre))
    return;
  const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
  // The square root spreads the points evenly over the disc's area; without it they would crowd
  // the centre. A random value of 0.25 gives half the radius, and that inner disc holds a quarter
  // of the area.
  const float distance = radius * std::sqrt(engine::Random::Value());
  target->Add(centre + distance * glm::vec2(std::cos(angle), std::sin(angle)));
}

void ShowcaseResourceBurst::Land(int arrived) {
  balance += arrived;
  ShowBalance();
}

void ShowcaseResourceBurst::ShowBalance() {
  engine::Text* label = counter.Get();
  if (!label) return;
  // Sixteen characters hold any 32-bit int, whose longest form has 11. to_chars writes no
  // terminating zero, so the length comes from the end pointer.
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, balance);
  label->SetText(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

}  // namespace Brimel
