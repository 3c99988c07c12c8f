#include "frame/FitToWidthProjection.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Screen.h"

namespace Brimel {

namespace {

// `value` moved toward `target` by at most `step`, never past it.
float StepToward(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

}  // namespace

ENGINE_DEFINE_TYPE(FitToWidthProjection, "FitToWidthProjection") {
  type.Field("currCamera", &FitToWidthProjection::currCamera)
      .Field("widestAspect", &FitToWidthProjection::widestAspect)
      .Field("insetSpeed", &FitToWidthProjection::insetSpeed);
}

glm::mat4 FitToWidthProjection::FitToWidth(const glm::mat4& projection, float fieldOfViewDegrees,
                                           float aspect) {
  // At 45 degrees the tangent is 1, so m00 is 1; an aspect of 0.5 then makes m11 0.5, a
  // half-height of 2 at unit depth.
  const float a = std::tan(fieldOfViewDegrees * glm::pi<float>() / 180.0f);
  glm::mat4 m = projection;
  m[0][0] = 1 / a;
  m[1][1] = (1 / a) * aspect;
  return m;
}

glm::mat4 FitToWidthProjection::FitToScreen(const glm::mat4& projection, float fieldOfViewDegrees,
                                            float aspect, float widestAspect) {
  if (widestAspect <= 0 || aspect <= widestAspect) return FitToWidth(projection, fieldOfViewDegrees, aspect);
  glm::mat4 m = FitToWidth(projection, fieldOfViewDegrees, widestAspect);
  m[0][0] *= widestAspect / aspect;
  return m;
}

glm::mat4 FitToWidthProjection::RaiseBy(const glm::mat4& projection, float pixels, float height) {
  if (height <= 0 || pixels == 0) return projection;
  // A shift in normalised device units, added to y after the divide by w: y + d * w before it.
  const float d = 2 * pixels / height;
  glm::mat4 m = projection;
  for (int column = 0; column < 4; ++column) m[column][1] += d * m[column][3];
  return m;
}

void FitToWidthProjection::OnEnable() {
  if (!currCamera) currCamera = GetComponent<engine::Camera>();
  engine::Camera* camera = currCamera.Get();
  if (!camera) {
    // Without a camera there is nothing to adjust: the component switches itself off.
    SetEnabled(false);
    return;
  }
  camera->AddPreRenderListener(this);
  // currCamera is public and may change while enabled, so the camera actually registered with is
  // kept for OnDisable.
  listeningTo = camera;
}

void FitToWidthProjection::OnDisable() {
  if (engine::Camera* camera = listeningTo.Get()) camera->RemovePreRenderListener(this);
  listeningTo.Reset();
}

void FitToWidthProjection::OnPreRender(engine::Camera& camera) {
  if (&camera != currCamera.Get()) return;
  // Ease toward the room the banner needs, on real time (the pause stops game time, not the banner).
  const double now = engine::Time::RealtimeSinceStartup();
  const float dt = raisedAt < 0 ? 0 : static_cast<float>(now - raisedAt);
  raisedAt = now;
  const float wanted = static_cast<float>(engine::Screen::BottomInset());
  raised = insetSpeed <= 0 ? wanted : StepToward(raised, wanted, insetSpeed * dt);
  // From the projection the camera's settings make, not last frame's (which was raised already).
  camera.ResetProjectionMatrix();
  const glm::mat4 fitted =
      FitToScreen(camera.ProjectionMatrix(), camera.fieldOfView, camera.Aspect(), widestAspect);
  camera.SetProjectionMatrix(RaiseBy(fitted, raised, static_cast<float>(camera.PixelHeight())));
  camera.transparencySortMode = engine::TransparencySortMode::Orthographic;
}

}  // namespace Brimel
