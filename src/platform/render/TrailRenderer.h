// TrailRenderer: a ribbon left behind its object as it moves. A point is added whenever the object has
// moved `minVertexDistance` from the last one; points older than `time` seconds (game time) fade away.
// Width and colour run from the head (0) to the tail (1).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/assets/AnimationCurve.h"
#include "platform/assets/Gradient.h"
#include "platform/render/Renderable.h"

namespace engine {

class TrailRenderer final : public Renderable {
  ENGINE_OBJECT(TrailRenderer, Renderable)

 public:
  TrailRenderer();

  float time = 0.5f;
  float minVertexDistance = 0.05f;
  float widthMultiplier = 0.2f;
  AnimationCurve widthCurve;  // empty: 1 all along
  Gradient colorGradient;     // empty: white
  bool emitting = true;

  struct Point {
    glm::vec3 position;
    double born;  // game time
  };
  // The trail's points, oldest first; the object's current position is the head after them.
  const std::vector<Point>& Points() const { return points; }
  int PositionCount() const { return static_cast<int>(points.size()); }
  void Clear();
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  std::vector<Point> points;
  glm::vec3 lastPoint{0};
  bool hasLastPoint = false;
};

}  // namespace engine
