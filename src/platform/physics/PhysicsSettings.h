// PhysicsSettings: the project's object layer names and its layer collision matrix, in one asset
// ("ProjectSettings/Physics") that the physics world reads when the engine starts, before any scene
// loads, so templates can name the layers. A layer missing from `collisions` collides with every layer;
// a listed layer only with the layers it names; two layers collide only when neither leaves the other
// out, so the matrix is symmetric by construction. A layer that collides with nothing is only
// integrated (flying debris).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include <glm/vec3.hpp>

#include "platform/assets/Resource.h"
#include "platform/core/Layers.h"

namespace engine {

class ResourceStore;

// Bit b of masks[a] is set when layers a and b collide.
using LayerMasks = std::array<uint32_t, Layers::kCount>;

class PhysicsSettings final : public Asset {
  ENGINE_ASSET(PhysicsSettings, Asset)

 public:
  static constexpr const char* kPath = "ProjectSettings/Physics";

  struct LayerName {
    ENGINE_RECORD(LayerName)

   public:
    int layer = 0;
    std::string name;
  };
  struct LayerCollisions {
    ENGINE_RECORD(LayerCollisions)

   public:
    std::string layer;
    std::vector<std::string> collidesWith;
  };

  glm::vec3 gravity{0, -9.81f, 0};
  std::vector<LayerName> layers;
  std::vector<LayerCollisions> collisions;

  // Names the layers (Layers::SetName) and returns the collision masks. Unknown layer names and
  // numbers out of range are left out and described in `problems`.
  LayerMasks Apply(std::vector<std::string>& problems) const;
  // Loads the project's asset from `store` when it has one and names the layers; nullptr without it.
  // Whatever reads templates does this first, as they name their layers.
  [[nodiscard]] static std::shared_ptr<PhysicsSettings> LoadProject(ResourceStore& store);
  // Every layer colliding with every other: the matrix of a project without the asset.
  static LayerMasks AllCollide();
};

}  // namespace engine
