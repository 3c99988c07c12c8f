#include "platform/ui/EventTrigger.h"

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(EventTrigger, "EventTrigger") {}

EventToken EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> handler) {
  for (Entry& entry : triggers)
    if (entry.eventID == type) return entry.callback.Add(std::move(handler));
  triggers.emplace_back();
  triggers.back().eventID = type;
  return triggers.back().callback.Add(std::move(handler));
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& eventData) {
  const Handle<Component> alive(this);
  // Index loop: a handler may add entries (or destroy this trigger).
  for (size_t i = 0; alive && i < triggers.size(); ++i) {
    if (triggers[i].eventID != type) continue;
    Event<PointerEventData&> callback = triggers[i].callback;  // survives the entry list changing
    callback.Invoke(eventData);
  }
}

}  // namespace engine
