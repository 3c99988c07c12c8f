#include "platform/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(TrailRenderer, "TrailRenderer") {
  type.Field("time", &TrailRenderer::time);
  type.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  type.Field("widthMultiplier", &TrailRenderer::widthMultiplier);
  type.Field("widthCurve", &TrailRenderer::widthCurve);
  type.Field("colorGradient", &TrailRenderer::colorGradient);
  type.Field("emitting", &TrailRenderer::emitting);
}

TrailRenderer::TrailRenderer() : Renderable(RenderableKind::Trail) {
  points.reserve(64);
}

void TrailRenderer::Clear() {
  points.clear();
  hasLastPoint = false;
}

void TrailRenderer::OnEnable() {
  Renderable::OnEnable();
  Clear();
}

float TrailRenderer::WidthAt(float t) const {
  return widthMultiplier * (widthCurve.Empty() ? 1.0f : widthCurve.Evaluate(t));
}

Color TrailRenderer::ColorAt(float t) const {
  return colorGradient.colorKeys.empty() && colorGradient.alphaKeys.empty() ? Color::White()
                                                                            : colorGradient.Evaluate(t);
}

void TrailRenderer::LateUpdate() {
  const double now = engine::Time::TimeSinceStart();
  // Drop points from the old end; erase once per frame, however many went.
  size_t expired = 0;
  while (expired < points.size() && now - points[expired].born > time) ++expired;
  if (expired > 0) points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(expired));
  if (!emitting) return;
  // A new point once the object is far enough from the last one; the last one is remembered after it
  // has faded, so a trail that stands still stays gone.
  const glm::vec3 head = transform->Position();
  if (!hasLastPoint || glm::distance(lastPoint, head) >= minVertexDistance) {
    points.push_back({head, now});
    lastPoint = head;
    hasLastPoint = true;
  }
}

}  // namespace engine
