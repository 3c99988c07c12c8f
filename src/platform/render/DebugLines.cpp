/*
 * Collects coloured segments in one shared vertex list. Adding and reading both go through
 * ThisFrame, which empties the list on first use after the frame count changes, so no reset call
 * is needed.
 */
#include "platform/render/DebugLines.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

namespace {

struct LineList {
  std::vector<DynamicVertex> vertices;
  uint64_t frame = 0;
};

LineList& ThisFrame() {
  static LineList list;
  if (list.frame != Time::FrameCount()) {
    list.vertices.clear();
    list.frame = Time::FrameCount();
  }
  return list;
}

uint32_t PackLineColor(const Color& c) {
  // Clamping keeps a channel from spilling into its neighbour's byte; 0.5 becomes 128. Red takes
  // the lowest byte, alpha the highest.
  auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

}  // namespace

void DebugLines::Add(const glm::vec3& from, const glm::vec3& to, Color color) {
  std::vector<DynamicVertex>& vertices = ThisFrame().vertices;
  const uint32_t packed = PackLineColor(color);
  vertices.push_back({from, {0, 0}, packed});
  vertices.push_back({to, {0, 0}, packed});
}

const std::vector<DynamicVertex>& DebugLines::Vertices() {
  // A later Add may move the storage, so callers should not keep pointers into it.
  return ThisFrame().vertices;
}

}  // namespace engine
