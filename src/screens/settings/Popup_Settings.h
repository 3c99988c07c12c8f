// Popup_Settings: the settings popup of the home screen. Its switches set the music and sound volumes
// and the vibration setting, each kept at once; its terms button shows the terms of use, and a code
// typed in its field before that turns debug mode on when it is the developers' code (the code's
// digest is in the game configuration, never in the code). It closes through its back step.
#pragma once

#include <string_view>

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace Kel {

class Popup_Settings : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Settings, Brimel::GameState)

 public:
  // Whether `code` is the developers' code: its salted MD5 equals the configured digest.
  static bool IsDeveloperCode(std::string_view code);

  void Start() override;

 private:
  void OnTerms();

  engine::Handle<engine::Toggle> musicToggle;
  engine::Handle<engine::Toggle> soundToggle;
  engine::Handle<engine::Toggle> vibraToggle;
  engine::Handle<engine::Button> termsButton;
  engine::Handle<engine::InputField> codeInput;
};

}  // namespace Kel
