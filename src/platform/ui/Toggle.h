// Toggle: an on/off switch. A tap flips `isOn`, shows or hides the check graphic and raises
// `onValueChanged` with the new value.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_OBJECT(Toggle, Selectable)

 public:
  bool isOn = true;
  Handle<Graphic> graphic;  // the check mark, shown while on
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  // Sets the value; raises onValueChanged when it changed.
  void SetIsOn(bool value);
  // Sets the value without raising the event (screens that show a stored setting).
  void SetIsOnWithoutNotify(bool value);

  void Start() override;
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ShowGraphic();
};

}  // namespace engine
