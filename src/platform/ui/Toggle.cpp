/*
 * Flips a switch on a left click and shows its state through the alpha of another graphic's tint.
 */
#include "platform/ui/Toggle.h"

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Toggle, "Toggle") {
  type.Field("isOn", &Toggle::isOn);
  type.Field("graphic", &Toggle::graphic);
}

void Toggle::Start() {
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* check = graphic.Get()) check->tint.a = isOn ? 1.0f : 0.0f;
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
  // An unchanged value raises no event, but the graphic is refreshed because isOn is public and
  // may have been written directly.
  if (isOn == value) {
    ShowGraphic();
    return;
  }
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

}  // namespace engine
