// Popup_Confirm: the shared message and yes/no popup. The opener sets it up in the same frame it opens
// it (which buttons show, the message, a handler that gets true for OK and false for cancel or back);
// when it starts, its panel takes the height of the message, between a minimum and a maximum.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Brimel {

class Popup_Confirm : public GameState {
  ENGINE_OBJECT(Popup_Confirm, GameState)

 public:
  Popup_Confirm* Setup(bool displayOkButton, bool displayCancelButton, std::function<void(bool)> callback);
  // The message; with `args` its "{0}", "{1}"... placeholders are filled first.
  Popup_Confirm* SetText(std::string_view desc);
  Popup_Confirm* SetText(std::string_view desc, const std::vector<std::string>& args);
  Popup_Confirm* Setup(std::string_view desc, bool displayOkButton, bool displayCancelButton,
                       std::function<void(bool)> callback);
  // Closes the popup, then calls the handler with `isok`; only the first close of a popup counts.
  void Close(bool isok);
  void Back() override;
  void Start() override;

 private:
  float minHeight = 200;
  float maxHeight = 450;
  float buttonSize = 55;
  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::Text> descLabel;
  engine::Handle<engine::Button> okButton;
  engine::Handle<engine::Button> cancelButton;
  engine::Handle<engine::Button> backgroundCancelButton;
  std::function<void(bool)> callbackFunc;
  bool closing = false;
};

}  // namespace Brimel
