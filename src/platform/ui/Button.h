// Button: a selectable that raises `onClick` when the pointer goes down and comes up on it while it is
// interactable (a drag that a scroll view takes over is not a click).
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_OBJECT(Button, Selectable)

 public:
  Event<> onClick;

  // Clicks the button as a tap would: only when it is active, enabled and interactable.
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
