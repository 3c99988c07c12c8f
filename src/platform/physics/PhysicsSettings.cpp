#include "platform/physics/PhysicsSettings.h"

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

LayerMasks PhysicsSettings::Apply() const {
  for (const LayerName& entry : layers) {
    if (entry.layer < 0 || entry.layer >= Layers::kCount || entry.name.empty()) {
      Log::Error("Physics: '{}' names layer {} as '{}'; layers are 0 to {} with a name", Path(), entry.layer,
                 entry.name, Layers::kCount - 1);
      continue;
    }
    Layers::SetName(entry.layer, entry.name);
  }
  // What each listed layer allows; unlisted layers allow everything.
  LayerMasks allowed = AllCollide();
  for (const LayerCollisions& row : collisions) {
    const int layer = Layers::NameToLayer(row.layer);
    if (layer < 0) {
      Log::Error("Physics: '{}' lists collisions of the unknown layer '{}'", Path(), row.layer);
      continue;
    }
    uint32_t mask = 0;
    for (const std::string& name : row.collidesWith) {
      const int other = Layers::NameToLayer(name);
      if (other < 0) {
        Log::Error("Physics: '{}' lets '{}' collide with the unknown layer '{}'", Path(), row.layer, name);
        continue;
      }
      mask |= 1u << other;
    }
    allowed[static_cast<size_t>(layer)] = mask;
  }
  LayerMasks masks{};
  for (int a = 0; a < Layers::kCount; ++a)
    for (int b = 0; b < Layers::kCount; ++b)
      if ((allowed[static_cast<size_t>(a)] >> b & 1u) && (allowed[static_cast<size_t>(b)] >> a & 1u))
        masks[static_cast<size_t>(a)] |= 1u << b;
  return masks;
}

}  // namespace engine
