/*
 * Both buttons and the back key end in Close, which takes the popup away and then hands the choice
 * to the handler from Setup.
 */
#include "screens/playing/Popup_Pause.h"

#include "frame/UiShowHide.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Pause, "Popup_Pause") {
  type.Required("homeButton", &Popup_Pause::homeButton);
  type.Required("resumeButton", &Popup_Pause::resumeButton);
}

Popup_Pause* Popup_Pause::Setup(std::function<void(bool)> handler) {
  onClose = std::move(handler);
  const engine::Handle<Popup_Pause> self(this);
  if (homeButton)
    homeButton->onClick.Add([self] {
      if (self) self->Close(true);
    });
  if (resumeButton)
    resumeButton->onClick.Add([self] {
      if (self) self->Close(false);
    });
  return this;
}

void Popup_Pause::Start() {
  Brimel::UiShowHide::ShowAll(transform);
}

void Popup_Pause::Close(bool goHome) {
  // A second tap while the popup hides changes nothing.
  if (closing) return;
  // Set before Back and the handler run, so a further call made from within either is ignored and
  // the handler hears one answer.
  closing = true;
  Brimel::GameState::Back();
  if (onClose) onClose(goHome);
}

void Popup_Pause::Back() {
  Close(false);
}

}  // namespace Kel
