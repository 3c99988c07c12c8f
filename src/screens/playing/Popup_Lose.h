// Popup_Lose: the end of a lost attempt. It shows how far down the tower the attempt got; its button (or
// the back key) closes it, hands over to the opener's close handler and then asks for the interstitial
// of a loss.
#pragma once

#include <functional>

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kel {

class Popup_Lose : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Lose, Brimel::GameState)

 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> progressFill;  // may be absent: a bar filled to the share broken
  engine::Handle<engine::Text> progressLabel;  // may be absent: that share in percent, "62%"

  // The share of the level's obstacles the attempt broke, 0..1.
  static float Progress();

  Popup_Lose* Setup(std::function<void()> onClose);
  void Back() override;
  void Start() override;

 private:
  void Click();
  std::function<void()> onClose;
  bool closing = false;
};

}  // namespace Kel
