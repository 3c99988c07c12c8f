// RenderPlan: what one camera draws this frame, worked out on the CPU. First the sky; then opaque
// pieces grouped by shader, material and mesh into instanced batches (front to back inside each
// batch); then transparent pieces, particles and trails by sorting layer, order in layer, queue and
// distance (back to front), neighbours that share a material drawn together. The GL renderer executes
// the plan; tests read it headless.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/render/OcclusionBuffer.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Renderable;
class Transform;
struct ShaderInfo;

// A vertex of the quads made on the CPU (particles, trails), in world space.
struct DynamicVertex {
  glm::vec3 position;
  glm::vec2 uv;
  uint32_t color;  // RGBA8
};

struct DrawBatch {
  // Instanced: one mesh drawn once per instance matrix. Quads: particles and trails. Sky: the
  // background, drawn first over the whole view.
  enum class Kind { Instanced, Quads, Sky };
  Kind kind = Kind::Instanced;
  const Material* material = nullptr;
  const ShaderInfo* shader = nullptr;
  Mesh* mesh = nullptr;  // instanced batches
  uint32_t first = 0;    // first instance, or first quad
  uint32_t count = 0;    // instances, or quads
};

class RenderPlan {
 public:
  RenderPlan();
  // Plans the frame of `camera` (its pre-render listeners have run). Renderers placed in the UI (below
  // a rect transform) are left to the UI.
  void Build(const Camera& camera);
  // Plans the renderers at or below `root`, a piece of 3D placed in the UI, seen straight along -z
  // through `projection` (an orthographic box over its part of the screen, in screen pixels).
  void BuildIsland(const Transform& root, const glm::mat4& projection);
  // Whether a renderer's object sits below a rect transform, and so is drawn by the UI.
  static bool InUi(const Transform& transform);

  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  glm::vec3 cameraPosition{0};
  glm::vec3 toLight{0, 1, 0};
  glm::vec3 lightColor{1, 1, 1};
  glm::vec3 ambient{0.4f, 0.4f, 0.4f};

  std::vector<glm::mat4> instances;
  std::vector<DynamicVertex> quads;  // four vertices per quad
  std::vector<DrawBatch> batches;    // in drawing order: opaque, sky, transparent
  size_t opaqueCount = 0;            // how many of `batches` are opaque
  bool hasSky = false;

  size_t DrawCount() const { return batches.size(); }
  // Opaque pieces left out this frame because nearer ones hide them.
  size_t OccludedCount() const { return occluded; }
  // The material renderers without one draw with.
  static const Material& DefaultMaterial();
  static const Material& DefaultParticleMaterial();

 private:
  struct Item {
    const Material* material;
    const ShaderInfo* shader;
    Mesh* mesh;
    const Renderable* renderer;
    const glm::mat4* world;
    int queue;
    int layer;
    int order;
    float depth;  // distance from the camera (or along its axis)
    uint32_t serial;
  };
  struct MaterialInfo {
    const Material* material;
    uint32_t version;
    const ShaderInfo* shader;
    int queue;
  };
  const MaterialInfo& Describe(const Material* material);
  void Begin();
  void SetFrustum();
  void SetLight();
  // Only the renderers the camera's mask lets through that are not in the UI, or with `island`, only
  // those at or below it.
  void Collect(uint32_t cullingMask, const Transform* island);
  void CullHidden(const Camera& camera);
  void PlanOpaque();
  void PlanTransparent();
  // A new batch of `kind` for the item's material, shader and mesh, from instance or quad `first`.
  DrawBatch& StartBatch(DrawBatch::Kind kind, const Item& item, uint32_t first);
  void AddParticles(const Renderable& renderer);
  void AddTrail(const Renderable& renderer);

  std::vector<Item> opaqueItems, transparentItems;
  OcclusionBuffer occlusion;
  std::vector<MaterialInfo> materialInfos;
  glm::vec4 planes[6];
  glm::vec3 cameraForward{0, 0, 1}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
  bool sortAlongAxis = false;
  size_t occluded = 0;
};

}  // namespace engine
