// DebugLines: world-space line segments that the renderer's line pass draws over the scene, for debug
// views (collider wireframes). Lines belong to the frame they were added in: a new frame starts an
// empty list, so nothing piles up when no renderer draws them. The list keeps its storage.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/render/RenderPlan.h"  // DynamicVertex

namespace engine {

class DebugLines {
 public:
  static void Add(const glm::vec3& from, const glm::vec3& to, Color color);
  // Two vertices per line, this frame's only.
  static const std::vector<DynamicVertex>& Vertices();
  static size_t Count() { return Vertices().size() / 2; }
};

}  // namespace engine
