// Popup_Pause: the pause over a level: resume goes on playing, home abandons the attempt. The back key
// resumes. The playing screen freezes and unfreezes game time around it.
#pragma once

#include <functional>

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace Kel {

class Popup_Pause : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Pause, Brimel::GameState)

 public:
  engine::Handle<engine::Button> homeButton;
  engine::Handle<engine::Button> resumeButton;

  // `onClose` is told whether the player goes home.
  Popup_Pause* Setup(std::function<void(bool)> onClose);
  void Back() override;
  void Start() override;

 private:
  void Close(bool goHome);
  std::function<void(bool)> onClose;
  bool closing = false;
};

}  // namespace Kel
