/*
 * Turns each frame's pointer state into calls on UI components. UiEvents refreshes the canvases,
 * casts a ray when the pointer goes down or up, and drives Press, Move and Release, which share
 * the `pointer` record and the `pressActive` flag. Press decides which objects own the press and
 * the drag; Move and Release then deliver to those owners wherever the pointer has gone. Handlers
 * may destroy objects, so owners are kept as handles and read again after callbacks.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiComponent.h"

namespace engine {

namespace {

std::unique_ptr<EngineSystem> MakeEventSystem(Engine&) {
  return std::make_unique<EventSystem>();
}

}  // namespace

ENGINE_SYSTEM(10, MakeEventSystem);

EventSystem::EventSystem() {
  Services::Get().events = this;
  scratch.reserve(32);
}

EventSystem::~EventSystem() {
  // Clears the service only while it still points here, so destroying an old system does not
  // unregister one created after it.
  if (Services::Get().events == this) Services::Get().events = nullptr;
}

void EventSystem::Walk(const Transform* t, const glm::vec2& point, bool blocks, const Canvas* canvas,
                       int& depth, std::vector<RaycastResult>& results) const {
  GameObject* go = t->gameObject;
  if (!go->ActiveInHierarchy()) return;
  if (const auto* group = UiComponent<CanvasGroup>(go); group && group->IsEnabled())
    blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
  // A mask clips its whole subtree, its own graphic included.
  if (const auto* mask = UiComponent<Mask>(go); mask && mask->IsEnabled() && !mask->Contains(point)) return;
  // With `blocks` false the walk still descends, because a nested group with ignoreParentGroups
  // can turn blocking back on for its own subtree.
  if (blocks) {
    const auto* graphic = UiComponent<Graphic>(go);
    if (graphic && graphic->IsEnabled() && graphic->raycastTarget && graphic->Raycast(point)) {
      RaycastResult hit;
      hit.gameObject = go;
      hit.canvas = const_cast<Canvas*>(canvas);
      hit.sortingOrder = canvas->sortingOrder;
      hit.depth = depth;
      hit.screenPosition = point;
      results.push_back(hit);
    }
  }
  // Counts parent before children across the whole canvas: a root at 0 with two leaf children
  // gives them 1 and 2. Inactive or masked-out subtrees return earlier and use no numbers.
  ++depth;
  for (const Transform* child : t->Children()) Walk(child, point, blocks, canvas, depth, results);
}

void EventSystem::RaycastAll(const glm::vec2& point, std::vector<RaycastResult>& results) const {
  results.clear();
  const std::vector<Canvas*>& canvases = Canvas::RootsInOrder();
  // Canvases drawn last are on top; inside a canvas, elements drawn later are on top.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas* canvas = *it;
    // Marks where this canvas's hits begin, so only they are reversed. If the top canvas yields
    // b1, b2 in draw order and the one below a1, a2, the result is b2, b1, a2, a1.
    const size_t first = results.size();
    int depth = 0;
    Walk(canvas->transform, point, CanvasGroup::GroupsBlockRaycasts(canvas->transform->Parent()), canvas,
         depth, results);
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
  }
}

RaycastResult EventSystem::Raycast(const glm::vec2& point) const {
  // Borrows the member buffer to avoid an allocation per cast; the top hit is copied out before
  // the buffer is cleared.
  RaycastAll(point, scratch);
  RaycastResult top = scratch.empty() ? RaycastResult{} : scratch.front();
  scratch.clear();
  return top;
}

bool EventSystem::IsPointerOverGameObject() const {
  return Raycast(Input::PointerPosition()).IsValid();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // A handler that changes the selection from inside OnDeselect or OnSelect is ignored. During
  // OnDeselect `selected` is still the old object; during OnSelect it is already the new one.
  if (changingSelection || selected.Get() == object) return;
  changingSelection = true;
  if (GameObject* old = selected.Get()) ExecuteEvents::Execute(old, &IDeselectHandler::OnDeselect);
  selected = object;
  if (object) ExecuteEvents::Execute(object, &ISelectHandler::OnSelect);
  changingSelection = false;
}

float EventSystem::DragThreshold() const {
  // With the default of 10, a screen 1920 pixels tall gives 10 * 1920 / 1280 = 15 pixels.
  return pixelDragThreshold * Canvas::ScreenSize().y / 1280.0f;
}

void EventSystem::UiEvents() {
  Canvas::RefreshAll();
  const glm::vec2 position = Input::PointerPosition();
  // The first frame has no earlier position, so its delta is zero rather than a jump from the
  // origin.
  pointer.delta = havePosition ? position - pointer.position : glm::vec2(0);
  pointer.position = position;
  havePosition = true;
  const bool down = Input::PointerWentDown();
  const bool up = Input::PointerWentUp();
  const bool held = Input::PointerHeld();
  // Only a press and a release look for what is under the pointer: nothing reacts to hovering (there
  // is none on a phone) and a drag goes to the object that took it.
  if (!down && !up && !pressActive) return;
  // A pointer lifted without a release (the window lost focus while it was down) ends its press
  // without a click.
  if (pressActive && !down && !up && !held) {
    Release(false);
    return;
  }
  if (down || up) {
    pointer.pointerCurrentRaycast = Raycast(position);
    pointer.pointerEnter = pointer.pointerCurrentRaycast.gameObject;
  }
  if (down && up && held) {
    // Released and pressed again within one frame.
    if (pressActive) Release(true);
    Press();
    return;
  }
  if (down) {
    // A new press while the old one is still active means no release was seen, so the old one ends
    // without a click.
    if (pressActive) Release(false);
    Press();
  }
  // A quick tap with down and up in one frame passes through Press above and is released here,
  // click included.
  if (up) {
    if (pressActive) Release(true);
  } else if (pressActive && held) {
    Move();
  }
}

void EventSystem::Press() {
  pointer.Reset();
  pointer.delta = {0, 0};
  pointer.eligibleForClick = true;
  pointer.dragging = false;
  pointer.useDragThreshold = true;
  pointer.pressPosition = pointer.position;
  pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
  pointer.pressEventCamera = pointer.pointerPressRaycast.canvas
                                 ? pointer.pointerPressRaycast.canvas->worldCamera
                                 : Handle<Component>();
  pointer.enterEventCamera = pointer.pressEventCamera;
  pressActive = true;
  // Null when nothing was hit; the handler lookups then return null too, so pressing empty space
  // clears the selection.
  GameObject* target = pointer.pointerCurrentRaycast.gameObject.Get();

  // Pressing anything but the selected object (or its parts) ends the selection.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(target) != selected.Get())
    SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(target, &IPointerDownHandler::OnPointerDown, pointer);
  // An object that handles only clicks still becomes the pressed object, which Release needs to
  // deliver its click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  pointer.pointerPress = pressed;
  pointer.rawPointerPress = target;
  // The drag owner is found through IDragHandler alone, so an object that implements only the
  // begin or end interface receives neither.
  pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
  if (GameObject* drag = pointer.pointerDrag.Get())
    ExecuteEvents::Execute(drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, pointer);
}

void EventSystem::Move() {
  GameObject* drag = pointer.pointerDrag.Get();
  if (!drag) return;
  if (!pointer.dragging) {
    const glm::vec2 moved = pointer.position - pointer.pressPosition;
    // Compares squared lengths to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
    // and starts the drag. Once `dragging` is set, the distance is not tested again.
    if (pointer.useDragThreshold && glm::dot(moved, moved) < DragThreshold() * DragThreshold()) return;
    ExecuteEvents::Execute(drag, &IBeginDragHandler::OnBeginDrag, pointer);
    pointer.dragging = true;
  }
  // A drag taken by another object than the pressed one (a list of buttons) cancels the press.
  if (pointer.pointerPress != pointer.pointerDrag) {
    // Later drag frames enter this block again, but the handle is empty by then, so OnPointerUp is
    // sent once.
    if (GameObject* pressed = pointer.pointerPress.Get())
      ExecuteEvents::Execute(pressed, &IPointerUpHandler::OnPointerUp, pointer);
    pointer.eligibleForClick = false;
    pointer.pointerPress.Reset();
    pointer.rawPointerPress.Reset();
  }
  if (GameObject* target = pointer.pointerDrag.Get(); target && pointer.IsPointerMoving())
    ExecuteEvents::Execute(target, &IDragHandler::OnDrag, pointer);
}

void EventSystem::Release(bool click) {
  if (GameObject* pressed = pointer.pointerPress.Get())
    ExecuteEvents::Execute(pressed, &IPointerUpHandler::OnPointerUp, pointer);
  GameObject* target = pointer.pointerCurrentRaycast.gameObject.Get();
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  // Read again because OnPointerUp may have destroyed the object.
  GameObject* pressed = pointer.pointerPress.Get();
  // The click needs the release to resolve to the same object as the press. If a child took
  // OnPointerDown but only its parent handles clicks, the two differ and no click is sent.
  if (click && pressed && pressed == clickHandler && pointer.eligibleForClick) {
    const float now = static_cast<float>(Time::RealtimeSinceStartup());
    // A click 0.2 s after the previous one raises the count; after 0.3 s or more it restarts at 1.
    pointer.clickCount = now - pointer.clickTime < 0.3f ? pointer.clickCount + 1 : 1;
    pointer.clickTime = now;
    ExecuteEvents::Execute(pressed, &IPointerClickHandler::OnPointerClick, pointer);
  }
  if (GameObject* drag = pointer.pointerDrag.Get(); drag && pointer.dragging)
    ExecuteEvents::Execute(drag, &IEndDragHandler::OnEndDrag, pointer);
  // Cleared after the callbacks, so click and end-drag handlers can still read the press and drag
  // owners.
  pointer.pointerPress.Reset();
  pointer.rawPointerPress.Reset();
  pointer.pointerDrag.Reset();
  pointer.dragging = false;
  pointer.eligibleForClick = false;
  pressActive = false;
}

void EventSystem::OnPause(bool paused) {
  // Release clears `pressActive`, so a pointer-up arriving afterwards delivers nothing.
  if (paused && pressActive) Release(false);
}

}  // namespace engine
