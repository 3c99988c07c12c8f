/*
 * Turns the settings asset into layer names and one collision mask per layer. Apply names the
 * layers first, because the collision rows refer to them by name, and leaves it to its caller to
 * report the problems it gathers. LoadProject and the lint rule both run it on the loaded asset.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(PhysicsSettings::LayerName, "PhysicsSettings.LayerName") {
  type.Field("layer", &PhysicsSettings::LayerName::layer).Field("name", &PhysicsSettings::LayerName::name);
}

ENGINE_DEFINE_TYPE(PhysicsSettings::LayerCollisions, "PhysicsSettings.LayerCollisions") {
  type.Field("layer", &PhysicsSettings::LayerCollisions::layer)
      .Field("collidesWith", &PhysicsSettings::LayerCollisions::collidesWith);
}

ENGINE_DEFINE_TYPE(PhysicsSettings, "PhysicsSettings") {
  type.Field("gravity", &PhysicsSettings::gravity)
      .Field("layers", &PhysicsSettings::layers)
      .Field("collisions", &PhysicsSettings::collisions);
}

LayerMasks PhysicsSettings::AllCollide() {
  LayerMasks masks;
  masks.fill(~0u);
  return masks;
}

LayerMasks PhysicsSettings::Apply(std::vector<std::string>& problems) const {
  for (const LayerName& entry : layers) {
    if (entry.layer < 0 || entry.layer >= Layers::kCount || entry.name.empty()) {
      problems.push_back(fmt::format("layer {} named '{}': layers are 0 to {} with a name", entry.layer,
                                     entry.name, Layers::kCount - 1));
      continue;
    }
    Layers::SetName(entry.layer, entry.name);
  }
  // What each listed layer allows; unlisted layers allow everything.
  LayerMasks allowed = AllCollide();
  for (const LayerCollisions& row : collisions) {
    const int layer = Layers::NameToLayer(row.layer);
    if (layer < 0) {
      problems.push_back("collisions of the unknown layer '" + row.layer + "'");
      continue;
    }
    // Starts empty, so a row without a single known name leaves its layer colliding with nothing.
    uint32_t mask = 0;
    for (const std::string& name : row.collidesWith) {
      const int other = Layers::NameToLayer(name);
      if (other < 0) {
        problems.push_back("'" + row.layer + "' collides with the unknown layer '" + name + "'");
        continue;
      }
      mask |= 1u << other;
    }
    // A second row for the same layer replaces the first; the two are not merged.
    allowed[static_cast<size_t>(layer)] = mask;
  }
  // A pair needs both sides to allow it. If layer 1 lists only layer 2, and layers 2 and 3 have no
  // row, then 1 and 2 collide, while 1 and 3 do not, although 3 allows everything.
  LayerMasks masks{};
  for (int a = 0; a < Layers::kCount; ++a)
    for (int b = 0; b < Layers::kCount; ++b)
      if ((allowed[static_cast<size_t>(a)] >> b & 1u) && (allowed[static_cast<size_t>(b)] >> a & 1u))
        masks[static_cast<size_t>(a)] |= 1u << b;
  return masks;
}

std::shared_ptr<PhysicsSettings> PhysicsSettings::LoadProject(ResourceStore& store) {
  if (!store.Exists(kPath)) return nullptr;
  auto settings = store.Load<PhysicsSettings>(kPath);
  if (settings) {
    std::vector<std::string> problems;
    // Run only to name the layers. The masks and problems are dropped here, so a caller that wants
    // them calls Apply again.
    settings->Apply(problems);
  }
  return settings;
}

namespace {

std::vector<std::string> CheckProjectLayers(ResourceStore& store) {
  std::vector<std::string> problems;
  if (auto settings = PhysicsSettings::LoadProject(store)) settings->Apply(problems);
  return problems;
}

}  // namespace

ENGINE_LINT_RULE("ProjectSettings/Physics", &CheckProjectLayers);

}  // namespace engine
