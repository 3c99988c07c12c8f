/*
 * Pointer clicks pass the left-button filter and then share Press, whose state checks guard every
 * onClick raised here.
 */
#include "platform/ui/Button.h"

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Button, "Button") {}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Press();
}

}  // namespace engine
