// Popup_Rateus: the rate-us prompt. A star button rates (1 to 5, wired in the template) and brings out
// the send button; sending closes the prompt and, for 3 stars or more, opens the store's review page.
// Closing it any way runs the opener's handler after the prompt has left the popup list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace Kel {

class Popup_Rateus : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Rateus, Brimel::GameState)

 public:
  // A rating from this many stars sends the player to the review page.
  static constexpr int kReviewFrom = 3;

  Popup_Rateus* Setup(std::function<void()> onClose);
  void SetRate(int value);
  // Star i (from 0) is lit exactly when i < the stored rating.
  void UpdateVisual();
  void Back() override;
  void Start() override;

 private:
  void SetRateText(const std::string& value);  // the star buttons' message
  void OnSend();

  std::vector<engine::Handle<engine::GameObject>> stars;  // the lit stars, in order
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::Button> sendButton;
  std::function<void()> onCloseFunc;
  bool closing = false;
};

}  // namespace Kel
