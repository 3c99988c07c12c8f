// OcclusionBuffer: a small depth buffer on the CPU (a quarter of the screen each way). The renderer
// walks opaque pieces nearest first; each piece is tested against what is drawn in the buffer so far
// and left out when every pixel its box could cover is already nearer, then drawn into the buffer
// (at its simplest detail level) to hide what lies behind it. A tower seen from above hides the far
// half of every ring below the top one; none of those pieces then costs the GPU anything.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Mesh;

class OcclusionBuffer {
 public:
  static constexpr int kScale = 6;  // screen pixels per buffer pixel, each way

  void Begin(const glm::mat4& viewProjection, int screenWidth, int screenHeight);
  // Whether any part of the box `boundsMin`..`boundsMax` under `world` may be seen past what has been
  // drawn into the buffer.
  bool MayBeVisible(const glm::mat4& world, const glm::vec3& boundsMin, const glm::vec3& boundsMax);
  // Draws the front faces of `mesh` under `world` into the buffer; returns false (drawing nothing) when
  // the mesh is too detailed to be worth it.
  bool AddOccluder(const glm::mat4& world, const Mesh& mesh);

  int Width() const { return width; }
  int Height() const { return height; }
  // The nearest depth drawn at a buffer pixel (1 where nothing was).
  float DepthAt(int x, int y) const { return depth[static_cast<size_t>(y) * width + x]; }
  int TrianglesDrawn() const { return trianglesDrawn; }

  static constexpr int kMaxOccluderTriangles = 64;    // per occluder
  static constexpr int kMaxTrianglesPerFrame = 6000;  // in all

 private:
  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

  int width = 0, height = 0;
  glm::mat4 viewProjection{1.0f};
  std::vector<float> depth;
  std::vector<glm::vec4> projected;  // scratch: one mesh's vertices in clip space
  int trianglesDrawn = 0;
};

}  // namespace engine
