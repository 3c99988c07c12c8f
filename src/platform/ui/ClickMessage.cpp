/*
 * Adds a listener to the button's onClick in Awake, which reads the target, message and argument
 * at click time, so later changes to those fields take effect.
 */
#include "platform/ui/ClickMessage.h"

#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"

namespace engine {

ENGINE_DEFINE_TYPE(ClickMessage, "ClickMessage") {
  type.Required("target", &ClickMessage::target);
  type.Required("message", &ClickMessage::message);
  type.Field("argument", &ClickMessage::argument);
}

void ClickMessage::Awake() {
  Button* button = gameObject->GetComponent<Button>();
  if (!button) {
    Log::Error("ClickMessage.Awake: {} has no button", gameObject->name);
    return;
  }
  // Nothing here removes the listener, so it can outlive this component; it holds a handle instead
  // of a pointer and does nothing once that is empty.
  const Handle<ClickMessage> self(this);
  button->onClick.Add([self] {
    ClickMessage* wiring = self.Get();
    if (!wiring) return;
    // Copied first: the handler may destroy the button, and this component with it.
    const std::string message = wiring->message, argument = wiring->argument;
    GameObject* receiver = wiring->target.Get();
    if (receiver && !receiver->SendMessage(message, argument))
      Log::Warning("ClickMessage: nothing on {} handles {}", receiver->name, message);
  });
}

}  // namespace engine
