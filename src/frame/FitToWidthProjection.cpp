#include "frame/FitToWidthProjection.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(FitToWidthProjection, "FitToWidthProjection") {
  type.Field("currCamera", &FitToWidthProjection::currCamera)
      .Field("widestAspect", &FitToWidthProjection::widestAspect);
}

glm::mat4 FitToWidthProjection::FitToWidth(const glm::mat4& projection, float fieldOfViewDegrees,
                                           float aspect) {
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

void FitToWidthProjection::OnEnable() {
  if (!currCamera) currCamera = GetComponent<engine::Camera>();
  engine::Camera* camera = currCamera.Get();
  if (!camera) {
    // Without a camera there is nothing to adjust: the component switches itself off.
    SetEnabled(false);
    return;
  }
  camera->AddPreRenderListener(this);
  listeningTo = camera;
}

void FitToWidthProjection::OnDisable() {
  if (engine::Camera* camera = listeningTo.Get()) camera->RemovePreRenderListener(this);
  listeningTo.Reset();
}

void FitToWidthProjection::OnPreRender(engine::Camera& camera) {
  if (&camera != currCamera.Get()) return;
  camera.SetProjectionMatrix(
      FitToScreen(camera.ProjectionMatrix(), camera.fieldOfView, camera.Aspect(), widestAspect));
  camera.transparencySortMode = engine::TransparencySortMode::Orthographic;
}

}  // namespace Brimel
