// ClickMessage: wires the button on its object to a method in the template itself. A click sends the
// named message with its argument to the target object (SendMessage), so a template can say "this star
// rates 3" or "this button goes back" without code finding the button.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {

class ClickMessage : public Component {
  ENGINE_OBJECT(ClickMessage, Component)

 public:
  Handle<GameObject> target;  // the object whose components handle the message
  std::string message;
  std::string argument;

  void Awake() override;
};

}  // namespace engine
