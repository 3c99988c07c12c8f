#include "platform/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Mesh.h"

namespace engine {

namespace {
constexpr float kNearW = 1e-3f;

// m * (p, 1), written out so it compiles to straight arithmetic in the hot loops.
inline glm::vec4 Project(const glm::mat4& m, float x, float y, float z) {
  return {
      m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0], m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1],
      m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2], m[0][3] * x + m[1][3] * y + m[2][3] * z + m[3][3]};
}
}  // namespace

void OcclusionBuffer::Begin(const glm::mat4& vp, int screenWidth, int screenHeight) {
  viewProjection = vp;
  width = std::max(1, screenWidth / kScale);
  height = std::max(1, screenHeight / kScale);
  depth.assign(static_cast<size_t>(width) * height, 1.0f);
  trianglesDrawn = 0;
}

bool OcclusionBuffer::MayBeVisible(const glm::mat4& world, const glm::vec3& lo, const glm::vec3& hi) {
  const glm::mat4 m = viewProjection * world;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f, nearest = 1e30f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 clip = Project(m, i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    if (clip.w < kNearW) return true;  // reaches behind the eye: not worth the risk
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
    const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    nearest = std::min(nearest, clip.z / clip.w * 0.5f + 0.5f);
  }
  // Every buffer pixel the box touches, even in part.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
            x1 = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))),
            y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
  if (x0 > x1 || y0 > y1) return true;  // off the buffer: the frustum test decides
  for (int y = y0; y <= y1; ++y) {
    const float* row = &depth[static_cast<size_t>(y) * width];
    for (int x = x0; x <= x1; ++x)
      if (row[x] >= nearest) return true;
  }
  return false;
}

bool OcclusionBuffer::AddOccluder(const glm::mat4& world, const Mesh& mesh) {
  const size_t triangles = mesh.indices.size() / 3;
  if (triangles == 0 || triangles > static_cast<size_t>(kMaxOccluderTriangles)) return false;
  if (trianglesDrawn + static_cast<int>(triangles) > kMaxTrianglesPerFrame) return false;
  const glm::mat4 m = viewProjection * world;
  projected.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    const glm::vec4 clip = Project(m, p.x, p.y, p.z);
    // A mesh that reaches behind the eye would need clipping; it simply does not occlude.
    if (clip.w < kNearW) return false;
    projected[i] = glm::vec4((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width),
                             (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height),
                             clip.z / clip.w * 0.5f + 0.5f, 1);
  }
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3 a(projected[mesh.indices[t]]), b(projected[mesh.indices[t + 1]]),
        c(projected[mesh.indices[t + 2]]);
    // Meshes wind counter-clockwise in world space and the view mirrors them: front faces turn
    // clockwise on the screen, a negative area with y up. Back faces lie behind front ones anyway.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area >= 0) continue;
    Triangle(a, b, c);
  }
  trianglesDrawn += static_cast<int>(triangles);
  return true;
}

void OcclusionBuffer::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // Depth is a plane over the screen: z = dzdx * x + dzdy * y + z0.
  const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (std::abs(det) <= 1e-6f) return;
  const float dzdx = ((b.z - a.z) * (c.y - a.y) - (c.z - a.z) * (b.y - a.y)) / det;
  const float dzdy = ((c.z - a.z) * (b.x - a.x) - (b.z - a.z) * (c.x - a.x)) / det;
  const float z0 = a.z - dzdx * a.x - dzdy * a.y;
  // Rows of pixel centres from the lowest vertex to the highest; on each, the span between the edges.
  const glm::vec3 *p0 = &a, *p1 = &b, *p2 = &c;
  if (p1->y < p0->y) std::swap(p0, p1);
  if (p2->y < p1->y) std::swap(p1, p2);
  if (p1->y < p0->y) std::swap(p0, p1);
  const int y0 = std::max(0, static_cast<int>(std::ceil(p0->y - 0.5f)));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(p2->y - 0.5f)) - 1);
  if (y0 > y1) return;
  const float slopeLong = (p2->x - p0->x) / std::max(p2->y - p0->y, 1e-12f);
  const float slopeLow = p1->y > p0->y ? (p1->x - p0->x) / (p1->y - p0->y) : 0;
  const float slopeHigh = p2->y > p1->y ? (p2->x - p1->x) / (p2->y - p1->y) : 0;
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float xLong = p0->x + slopeLong * (py - p0->y);
    const float xShort = py < p1->y ? p0->x + slopeLow * (py - p0->y) : p1->x + slopeHigh * (py - p1->y);
    const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
    const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(right - 0.5f)) - 1);
    if (x0 > x1) continue;
    float* row = &depth[static_cast<size_t>(y) * width];
    float z = z0 + dzdx * (static_cast<float>(x0) + 0.5f) + dzdy * py;
    for (int x = x0; x <= x1; ++x, z += dzdx) row[x] = std::min(row[x], z);
  }
}

}  // namespace engine
