/*
 * Keeps a registry of enabled canvases and fits the root ones to the screen. OnEnable and
 * OnDisable maintain the list, RootsInOrder picks and sorts the roots from it, and RefreshAll
 * passes over them so that a changed screen size or scaler setting takes effect. A nested canvas
 * is registered too, but its rect is left alone.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiComponent.h"

namespace engine {

ENGINE_DEFINE_TYPE(Canvas, "Canvas") {
  type.Field("sortingOrder", &Canvas::sortingOrder);
  type.Field("planeDistance", &Canvas::planeDistance);
  type.Field("worldCamera", &Canvas::worldCamera);
}

namespace {

// Holds plain pointers, so a canvas must pass through OnDisable before it is destroyed.
struct Registry {
  std::vector<Canvas*> enabled;  // in enable order
  std::vector<Canvas*> roots;    // scratch for RootsInOrder
  uint64_t nextOrder = 1;
  Canvas::CameraFinder cameraFinder = nullptr;
};

Registry& Canvases() {
  static Registry registry;
  return registry;
}

}  // namespace

void Canvas::OnEnable() {
  enableOrder = Canvases().nextOrder++;
  Canvases().enabled.push_back(this);
  Refresh();
}

void Canvas::OnDisable() {
  auto& list = Canvases().enabled;
  // std::remove keeps the others in sequence, which RootsInOrder needs to settle ties.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Disabled canvases above do not count, so a nested canvas becomes a root when those above it are
// disabled.
bool Canvas::IsRootCanvas() const {
  for (const Transform* t = transform->Parent(); t; t = t->Parent()) {
    const Canvas* above = UiComponent<Canvas>(t->gameObject);
    if (above && above->IsEnabled()) return false;
  }
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (const Transform* t = transform->Parent(); t; t = t->Parent()) {
    Canvas* above = UiComponent<Canvas>(t->gameObject);
    // The walk goes on to the top, so the last match, the highest enabled canvas, wins; with none
    // above, the canvas is its own root.
    if (above && above->IsEnabled()) root = above;
  }
  return root;
}

glm::vec2 Canvas::ScreenSize() {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::Refresh() {
  auto* rect = GetRectTransform();
  if (!rect) {
    if (!warnedNoRect) Log::Error("Canvas: '{}' needs a rect transform", gameObject->name);
    warnedNoRect = true;
    return;
  }
  if (!IsRootCanvas()) return;
  const glm::vec2 screen = ScreenSize();
  const auto* scaler = UiComponent<CanvasScaler>(gameObject);
  const bool scaled = scaler && scaler->IsEnabled();
  const glm::vec4 area = scaled ? scaler->AreaFor(screen) : glm::vec4(0, 0, screen.x, screen.y);
  scaleFactor = scaled ? scaler->ScaleFactorFor({area.z, area.w}) : 1.0f;
  // Size times scale gives the area back. With the default CanvasScaler, a 1080x2400 screen has
  // factor 1.5 and a rect of 720x1600 units.
  const glm::vec2 size = glm::vec2(area.z, area.w) / scaleFactor;
  const glm::vec2 corner(area.x, area.y);
  // Setters dirty the whole subtree, so only touch what differs.
  if (rect->AnchorMin() != glm::vec2(0)) rect->SetAnchorMin({0, 0});
  // With both anchors and the pivot at the bottom left, the anchored position is simply the area's
  // corner and the size delta its full size.
  if (rect->AnchorMax() != glm::vec2(0)) rect->SetAnchorMax({0, 0});
  if (rect->Pivot() != glm::vec2(0)) rect->SetPivot({0, 0});
  if (rect->AnchoredPosition() != corner) rect->SetAnchoredPosition(corner);
  if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
  if (rect->LocalScale() != glm::vec3(scaleFactor)) rect->SetLocalScale(glm::vec3(scaleFactor));
  if (rect->LocalRotation() != glm::quat(1, 0, 0, 0)) rect->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void Canvas::RefreshAll() {
  // The loop runs over the shared `roots` list, so nothing that Refresh sets off may call
  // RootsInOrder, which clears it.
  for (Canvas* canvas : RootsInOrder()) canvas->Refresh();
}

const std::vector<Canvas*>& Canvas::RootsInOrder() {
  Registry& r = Canvases();
  r.roots.clear();
  for (Canvas* c : r.enabled)
    if (c->IsRootCanvas()) r.roots.push_back(c);
  // Enable order is already ascending, so a stable sort by sorting order gives the drawing order. The
  // list is short and nearly sorted: an insertion sort, which allocates nothing.
  for (size_t i = 1; i < r.roots.size(); ++i) {
    Canvas* c = r.roots[i];
    size_t j = i;
    // Strictly greater, so equal orders keep their enable order: A(0), B(5), C(0) becomes A, C, B.
    while (j > 0 && r.roots[j - 1]->sortingOrder > c->sortingOrder) {
      r.roots[j] = r.roots[j - 1];
      --j;
    }
    r.roots[j] = c;
  }
  return r.roots;
}

void Canvas::SetMainCameraFinder(CameraFinder finder) {
  Canvases().cameraFinder = finder;
}

Component* Canvas::FindMainCamera() {
  return Canvases().cameraFinder ? Canvases().cameraFinder() : nullptr;
}

}  // namespace engine
