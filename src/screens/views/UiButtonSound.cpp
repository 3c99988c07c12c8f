/*
 * Hooks a shared click sound onto the button beside it once, at start.
 */
#include "screens/views/UiButtonSound.h"

#include "config/KelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiButtonSound, "UiButtonSound") {}

void UiButtonSound::PlayClick() {
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().buttonClick, 1);
}

void UiButtonSound::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    DestroyScript();
    return;
  }
  // The handler is static and captures nothing, so it does not depend on this component staying
  // alive.
  button->onClick.Add(&UiButtonSound::PlayClick);
}

}  // namespace Kel
