/*
 * Plays the loss sound and vibration, then waits for one closing action. The button and the back
 * key both end in Click, which closes the popup, runs the handler and requests the advert in that
 * order.
 */
#include "screens/playing/Popup_Lose.h"

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/UiShowHide.h"
#include "frame/Vibration.h"
#include "platform/reflect/Fields.h"
#include "progress/Settings.h"
#include "services/AudioManager.h"
#include "services/KelAd.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Lose, "Popup_Lose") {
  type.Required("button", &Popup_Lose::button);
}

// The button is connected only here, so without this call just the back key closes the popup.
Popup_Lose* Popup_Lose::Setup(std::function<void()> handler) {
  onClose = std::move(handler);
  const engine::Handle<Popup_Lose> self(this);
  if (button)
    button->onClick.Add([self] {
      if (self) self->Click();
    });
  return this;
}

void Popup_Lose::Start() {
  Brimel::UiShowHide::ShowAll(transform);
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().lose, 1);
  if (Settings::Vibration()) Brimel::Vibration::Vibrate(KelConfig::StaticData().vibration.lose);
}

void Popup_Lose::Click() {
  // Button and back key together count once, so neither the handler nor the advert runs twice.
  if (closing) return;
  closing = true;
  if (button) button->interactable = false;
  Brimel::GameState::Back();
  // The handler may take the screens away: keep what runs after it off this popup.
  const std::function<void()> handler = std::move(onClose);
  if (handler) handler();
  KelAd::Show(KelAd::Place(&Config::AdPlaces::loseInterest));
}

void Popup_Lose::Back() {
  Click();
}

}  // namespace Kel
