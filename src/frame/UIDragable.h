// UIDragable: turns a drag on a UI element into a target position in its parent's space, optionally
// snapped to a grid and held inside a box, and reports the drag's start, moves and end. It moves
// nothing itself: a listener of OnStateChanged applies Position. One element at a time is dragged.
#pragma once

#include <glm/vec2.hpp>

#include "frame/Base.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"
#include "platform/ui/EventHandlers.h"

namespace Brimel {

class UIDragable : public Base,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
  ENGINE_OBJECT(UIDragable, Base)

 public:
  struct Snap {
    ENGINE_RECORD(Snap)

   public:
    bool activated = false;
    glm::vec2 threshold{1, 1};  // the grid step per axis; 0 leaves that axis unsnapped
  };
  struct Bound {
    ENGINE_RECORD(Bound)

   public:
    bool activated = false;
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
  };
  enum class State { StartDrag = 0, Dragging = 1, EndDrag = 2 };
  ENGINE_NESTED_ENUM_NAMES(State, StartDrag, Dragging, EndDrag)

  Snap snap;
  Bound bound;
  engine::Event<State> OnStateChanged;
  // The element's anchored position minus the grab point, in the parent's space.
  glm::vec2 offset{0, 0};

  bool IsFreezed() const { return freezed; }
  void SetFreezed(bool value) { freezed = value; }
  // The last target position worked out, and the pointer's movement (screen pixels) of that drag event.
  glm::vec2 Position() const { return position; }
  glm::vec2 Delta() const { return delta; }
  bool IsDragging() const { return current.Get() == this; }

  // The element being dragged, if any.
  static UIDragable* Current() { return current.Get(); }
  // Ends the current drag at its next move; nothing when no element is being dragged.
  static void CancelDrag();
  static bool CancelRequested() { return cancelDrag; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  glm::vec2 PointerInParent(const engine::PointerEventData& eventData) const;
  glm::vec2 Constrain(glm::vec2 p) const;

  bool freezed = false;
  glm::vec2 position{0, 0};
  glm::vec2 delta{0, 0};
  static inline engine::Handle<UIDragable> current;
  static inline bool cancelDrag = false;
};

}  // namespace Brimel
