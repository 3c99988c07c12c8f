// FitToWidthProjection: rewrites its camera's projection before each render so the horizontal extent of
// the view stays fixed whatever the screen's aspect ratio; the stack fills the width of tall and wide
// phones alike. The camera's field of view is read as the whole horizontal angle from the axis (not
// halved): 45 degrees gives a half-width of 1 at unit depth. A screen wider than a phone (a desktop
// window, a tablet) is framed as a phone of `widestAspect` with the same height: the tower keeps its
// portrait framing and the sky fills the sides, rather than the tower overflowing the top and bottom.
// While a banner covers the bottom of the screen, the view slides up above it (easing there), so the
// tower's lower rings stay in sight.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"

namespace Brimel {

class FitToWidthProjection final : public engine::Component, public engine::PreRenderListener {
  ENGINE_OBJECT(FitToWidthProjection, engine::Component)

 public:
  engine::Handle<engine::Camera> currCamera;
  // Width over height of the widest screen fitted to its width (a 9:16 phone); 0 fits every screen so.
  float widestAspect = 9.0f / 16.0f;
  float insetSpeed = 900;  // screen pixels a second the view slides by to make room for a banner

  // `projection` with m00 = 1 / tan(fov) and m11 = aspect / tan(fov), every other element kept.
  static glm::mat4 FitToWidth(const glm::mat4& projection, float fieldOfViewDegrees, float aspect);
  // FitToWidth up to `widestAspect`; a wider screen gets the vertical extent of a `widestAspect` one and
  // sees further to the sides.
  static glm::mat4 FitToScreen(const glm::mat4& projection, float fieldOfViewDegrees, float aspect,
                               float widestAspect);
  // `projection` with what it shows moved up the screen by `pixels` of a screen `height` pixels tall.
  static glm::mat4 RaiseBy(const glm::mat4& projection, float pixels, float height);
  // The pixels the view is raised by now.
  float Raised() const { return raised; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPreRender(engine::Camera& camera) override;

 private:
  engine::Handle<engine::Camera> listeningTo;
  float raised = 0;
  double raisedAt = -1;  // real time of the last easing step
};

}  // namespace Brimel
