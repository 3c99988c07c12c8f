/*
 * Lights one slot per key held, holding back keys that are still flying in. FlyIn launches the
 * flights and adds them to the pending count, Land takes arrivals off it, and Show lights the
 * profile's keys minus the pending ones. The profile must already include the new keys when FlyIn
 * is called.
 */
#include "screens/views/UiKeysView.h"

#include <algorithm>

#include "frame/UiResourceParticle.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "progress/Profile.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiKeysView, "UiKeysView") {
  type.Field("keys", &UiKeysView::keys)
      .Field("disabledKeyColor", &UiKeysView::disabledKeyColor)
      .Field("flights", &UiKeysView::flights);
}

void UiKeysView::Start() {
  engine::Handle<UiKeysView> self(this);
  landings.reserve(flights.size());
  for (const auto& flight : flights) {
    engine::EventToken token = 0;
    if (Brimel::UiResourceParticle* target = flight.Get())
      token = target->onArrived.Add([self](int arrived) {
        if (UiKeysView* view = self.Get()) view->Land(arrived);
      });
    // Stored even when 0 for an empty flight, so that landings and flights keep matching indexes
    // for OnDestroy.
    landings.push_back(token);
  }
  StartRoutine(Watch());
}

void UiKeysView::OnDestroy() {
  // Bounded by landings too, which is still empty if Start never ran.
  for (size_t i = 0; i < flights.size() && i < landings.size(); ++i)
    if (Brimel::UiResourceParticle* target = flights[i].Get(); target && landings[i])
      target->onArrived.Remove(landings[i]);
}

engine::Routine UiKeysView::Watch() {
  for (;;) {
    Show();
    // Polling picks up key changes made elsewhere without a FlyIn call.
    co_await engine::Wait::Realtime(1);
  }
}

void UiKeysView::FlyIn(const engine::RectTransform* source, int count) {
  if (count <= 0) return;
  // The new keys light the slots after those already held (and those still on their way).
  const int first = Profile::Keys() - count;
  const int last = static_cast<int>(flights.size()) - 1;
  int launched = 0;
  for (int i = 0; source && i < count && last >= 0; ++i) {
    Brimel::UiResourceParticle* target = flights[static_cast<size_t>(std::clamp(first + i, 0, last))].Get();
    glm::vec2 start(0);
    if (!target || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                       target->GetRectTransform(), engine::RectTransformUtility::WorldCenter(source), start))
      continue;
    target->Add(start);
    ++launched;
  }
  // A key that cannot fly is in its slot at once.
  pending += launched;
  Show();
}

void UiKeysView::Land(int arrived) {
  // Stops at zero, so surplus arrivals cannot light more slots than there are keys.
  pending = std::max(0, pending - arrived);
  Show();
}

void UiKeysView::Show() {
  shown = Profile::Keys() - pending;
  for (size_t i = 0; i < keys.size(); ++i)
    if (engine::Image* slot = keys[i].Get())
      slot->color = static_cast<int>(i) < shown ? engine::Color::White() : disabledKeyColor;
}

}  // namespace Kel
