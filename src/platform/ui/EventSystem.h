// EventSystem: routes the primary pointer (mouse or first finger) to the UI once per frame, before the
// components update. It finds the topmost element under the pointer that the canvas groups and masks let
// through, and delivers pointer down, up and click, and begin-drag, drag and end-drag past a small
// threshold. It also keeps the selected object (the focused text field). Every engine has one.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Transform;

class EventSystem final : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // How far (in pixels of a 1280-pixel-tall screen, scaled to the real one) the pointer must move
  // before a press becomes a drag.
  float pixelDragThreshold = 10;

  // Every element under a screen point, topmost first. `results` is cleared and reused.
  void RaycastAll(const glm::vec2& screenPoint, std::vector<RaycastResult>& results) const;
  // The topmost element under a screen point (invalid when none).
  RaycastResult Raycast(const glm::vec2& screenPoint) const;
  // Whether the pointer is over a UI element that takes rays.
  bool IsPointerOverGameObject() const;

  GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
  // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
  void SetSelectedGameObject(GameObject* object);

  const PointerEventData& Pointer() const { return pointer; }
  PointerEventData& Pointer() { return pointer; }

  void UiEvents() override;
  // Losing focus lets go of the pointer: the press ends without a click.
  void OnPause(bool paused) override;

 private:
  void Walk(const Transform* t, const glm::vec2& point, bool blocks, const Canvas* canvas, int& depth,
            std::vector<RaycastResult>& results) const;
  void Press();
  void Move();
  void Release(bool click);
  float DragThreshold() const;

  PointerEventData pointer;
  Handle<GameObject> selected;
  bool pressActive = false;
  bool havePosition = false;
  bool changingSelection = false;
  mutable std::vector<RaycastResult> scratch;
};

}  // namespace engine
