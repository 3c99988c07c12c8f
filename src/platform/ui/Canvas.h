// Canvas: the root of a piece of UI drawn over the scene. A root canvas (one with no canvas above it)
// sizes its rect to the screen (or the column its CanvasScaler keeps on a wide screen) divided by its
// scale factor and scales itself back up, so its children
// lay out in reference units while world space is screen pixels with the origin at the bottom left.
// Keep root canvases at the scene root or under an object at the origin (the game object).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class Canvas : public Component {
  ENGINE_OBJECT(Canvas, Component)

 public:
  // Canvases draw in this order (lower first), then in the order they were enabled.
  int sortingOrder = 0;
  // The camera of a camera-space canvas; screen-overlay canvases draw without one. A Component handle
  // so the UI does not depend on the renderer's camera type.
  Handle<Component> worldCamera;
  // How far in front of its camera a camera-space canvas stands: 3D nearer than this draws over it.
  float planeDistance = 100;

  // Screen pixels per reference unit (1 without a CanvasScaler).
  float ScaleFactor() const { return scaleFactor; }
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // Fits a root canvas to the screen; does nothing when it already fits.
  void Refresh();

  // The drawable size in pixels (the window's, or --size when headless).
  static glm::vec2 ScreenSize();
  // Refreshes every enabled root canvas; the event system and the renderer call it once per frame.
  static void RefreshAll();
  // The enabled root canvases in drawing order. The vector is reused between calls.
  static const std::vector<Canvas*>& RootsInOrder();

  // The scene's main camera, as the renderer reports it (none until a renderer installs a finder).
  using CameraFinder = Component* (*)();
  static void SetMainCameraFinder(CameraFinder finder);
  [[nodiscard]] static Component* FindMainCamera();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor = 1;
  uint64_t enableOrder = 0;
  bool warnedNoRect = false;
};

}  // namespace engine
