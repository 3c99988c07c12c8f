/*
 * Adds the click sound to the control beside it, looking for a button first and a toggle second.
 */
#include "screens/views/UiButtonSound.h"

#include "config/KelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiButtonSound, "UiButtonSound") {}

void UiButtonSound::PlayClick() {
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().buttonClick, 1);
}

void UiButtonSound::Start() {
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.Add(&UiButtonSound::PlayClick);
  } else if (auto* toggle = GetComponent<engine::Toggle>()) {
    // The toggle passes its new value, which PlayClick does not take; switching on and switching
    // off sound alike.
    toggle->onValueChanged.Add([](bool) { PlayClick(); });
  } else {
    DestroyScript();
  }
}

}  // namespace Kel
