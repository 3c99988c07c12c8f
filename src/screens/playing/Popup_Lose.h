// Popup_Lose: the end of a lost attempt. Its button (or the back key) closes it, hands over to the
// opener's close handler and then asks for the interstitial of a loss.
#pragma once

#include <functional>

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace Kel {

class Popup_Lose : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Lose, Brimel::GameState)

 public:
  engine::Handle<engine::Button> button;

  Popup_Lose* Setup(std::function<void()> onClose);
  void Back() override;
  void Start() override;

 private:
  void Click();
  std::function<void()> onClose;
  bool closing = false;
};

}  // namespace Kel
