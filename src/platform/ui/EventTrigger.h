// EventTrigger: runs code on pointer events of its object without a dedicated component: each entry of
// `triggers` names an event and holds the handlers to call, e.g. the start area of the main screen that
// starts play the moment a finger goes down on it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/EnumNames.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

enum class EventTriggerType {
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  BeginDrag = 13,
  EndDrag = 14,
};
ENGINE_ENUM_NAMES(EventTriggerType, PointerDown, PointerUp, PointerClick, Drag, BeginDrag, EndDrag)

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  ENGINE_OBJECT(EventTrigger, Component)

 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<PointerEventData&> callback;
  };
  std::vector<Entry> triggers;

  // Adds a handler to the entry for `type`, making the entry when there is none.
  EventToken AddListener(EventTriggerType type, std::function<void(PointerEventData&)> handler);

  void OnPointerDown(PointerEventData& eventData) override {
    Raise(EventTriggerType::PointerDown, eventData);
  }
  void OnPointerUp(PointerEventData& eventData) override { Raise(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override {
    Raise(EventTriggerType::PointerClick, eventData);
  }
  void OnBeginDrag(PointerEventData& eventData) override { Raise(EventTriggerType::BeginDrag, eventData); }
  void OnDrag(PointerEventData& eventData) override { Raise(EventTriggerType::Drag, eventData); }
  void OnEndDrag(PointerEventData& eventData) override { Raise(EventTriggerType::EndDrag, eventData); }

 private:
  void Raise(EventTriggerType type, PointerEventData& eventData);
};

}  // namespace engine
