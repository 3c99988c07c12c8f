/*
 * Keeps a gem counter in step with the profile while particles carry part of the balance. Gems the
 * profile already holds but that have not landed sit in `pending`, and the label shows the balance
 * less that amount. Update spots a difference and either jumps or calls FlyIn; arrivals then run
 * Land until nothing is in flight and Update takes over again.
 */
#include "screens/main/UiGemBalance.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "frame/GameManager.h"
#include "frame/GameState.h"
#include "frame/UiResourceParticle.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiGemBalance, "UiGemBalance") {
  type.Field("label", &UiGemBalance::label)
      .Field("particles", &UiGemBalance::particles)
      .Field("maxParticles", &UiGemBalance::maxParticles)
      .Field("radius", &UiGemBalance::radius)
      .Field("flyFrom", &UiGemBalance::flyFrom);
}

void UiGemBalance::Start() {
  Show(Profile::Gems() - pending);
  if (Brimel::UiResourceParticle* target = particles.Get()) {
    engine::Handle<UiGemBalance> self(this);
    landing = target->onArrived.Add([self](int arrived) {
      if (UiGemBalance* balance = self.Get()) balance->Land(arrived);
    });
  }
}

void UiGemBalance::Update() {
  // While particles fly, the label lags on purpose; without this test that gap would be taken for
  // new earnings and launched again.
  if (pending != 0 || inFlight != 0 || shown == Profile::Gems()) return;
  const int earned = Profile::Gems() - shown;
  if (earned < 0 || !flyFrom || !particles) {
    Show(Profile::Gems());
  } else if (!Covered()) {
    FlyIn(flyFrom.Get(), earned);
  }
}

bool UiGemBalance::Covered() const {
  const Brimel::GameManager* game = Brimel::GameManager::Game();
  const Brimel::GameState* top = game ? game->CurrentPopup() : nullptr;
  // A balance that sits inside the top popup is not covered by it.
  return top && top != gameObject->GetComponentInParent<Brimel::GameState>();
}

void UiGemBalance::OnDestroy() {
  if (Brimel::UiResourceParticle* target = particles.Get(); target && landing)
    target->onArrived.Remove(landing);
}

void UiGemBalance::FlyIn(const engine::RectTransform* source, int gems) {
  if (gems <= 0) return;
  Brimel::UiResourceParticle* target = particles.Get();
  glm::vec2 centre(0);
  if (!target || !source ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          target->GetRectTransform(), engine::RectTransformUtility::WorldCenter(source), centre)) {
    Show(Profile::Gems());
    return;
  }
  Show(Profile::Gems() - gems - pending);
  pending += gems;
  const int count = std::clamp(gems, 1, std::max(1, maxParticles));
  // Gems still in flight are shared out again with the new ones: 30 gems on 12 particles give 2
  // each, so eleven bring 22 and the last brings 8.
  perParticle = pending / (inFlight + count);
  inFlight += count;
  for (int i = 0; i < count; ++i) {
    const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
    // The square root spreads the particles evenly over the disc: a roll of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    const float distance = radius * std::sqrt(engine::Random::Value());
    target->Add(centre + distance * glm::vec2(std::cos(angle), std::sin(angle)));
  }
}

void UiGemBalance::Land(int arrived) {
  if (inFlight <= 0) return;
  inFlight = std::max(0, inFlight - arrived);
  // The last particle brings whatever the even shares left over, so the count ends exactly.
  pending = inFlight == 0 ? 0 : std::max(0, pending - arrived * perParticle);
  Show(Profile::Gems() - pending);
}

void UiGemBalance::Show(int value) {
  // Recorded even without a label, or Update would see the same difference every frame.
  shown = value;
  engine::Text* text = label.Get();
  if (!text) return;
  // to_chars writes no terminator, so the length comes from `written.ptr`; a 32-bit int needs at
  // most 11 characters.
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  text->SetText(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

}  // namespace Kel
