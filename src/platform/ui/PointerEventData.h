// PointerEventData: what the event system knows of the primary pointer while it delivers an event: where
// it is, where it went down, what it hit and which objects took the press and the drag.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {

class Canvas;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One element under a screen point. `depth` is the element's place in its canvas's drawing order.
struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Canvas> canvas;
  int sortingOrder = 0;
  int depth = 0;
  glm::vec2 screenPosition{0, 0};

  bool IsValid() const { return static_cast<bool>(gameObject); }
  void Clear() { *this = RaycastResult{}; }
};

class PointerEventData {
 public:
  glm::vec2 position{0, 0};       // screen pixels, origin bottom-left
  glm::vec2 delta{0, 0};          // movement since the last frame
  glm::vec2 pressPosition{0, 0};  // where the pointer went down
  glm::vec2 scrollDelta{0, 0};
  PointerButton button = PointerButton::Left;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Handle<GameObject> pointerEnter;     // the element under the pointer
  Handle<GameObject> pointerPress;     // the object that took the press (receives up and click)
  Handle<GameObject> rawPointerPress;  // the element hit at the press, handler or not
  Handle<GameObject> pointerDrag;      // the object that receives the drag events
  // Cameras of camera-space canvases; none for screen-overlay canvases.
  Handle<Component> enterEventCamera;
  Handle<Component> pressEventCamera;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;  // real time of the last click
  bool used = false;

  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  void Reset() { used = false; }
};

}  // namespace engine
