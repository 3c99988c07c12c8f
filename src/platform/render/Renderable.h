// Renderable: what every renderer component shares: a material (shared by default; InstanceMaterial()
// gives this renderer a copy of its own), a sorting layer and an order within it. Enabled renderers
// register themselves, so the renderer finds them without walking the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Material;

enum class RenderableKind { Mesh, Particles, Trail };

class Renderable : public Component {
  ENGINE_OBJECT(Renderable, Component)

 public:
  std::shared_ptr<Material> material;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  RenderableKind Kind() const { return kind; }
  // The layer's place in the drawing order.
  int SortingLayerOrder() const;
  void SetSortingLayerName(std::string_view name);

  // A copy of the material that only this renderer uses (made on the first call); the shared material
  // stays as it was.
  Material* InstanceMaterial();
  bool HasInstancedMaterial() const { return instanced; }

  // Enabled renderers of the live scene.
  static const std::vector<Renderable*>& All();
  // A number that orders renderers that are otherwise equal the same way every frame.
  uint32_t Serial() const { return serial; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Renderable(RenderableKind rendererKind);

 private:
  RenderableKind kind;
  bool instanced = false;
  int32_t registryIndex = -1;
  uint32_t serial;
  mutable unsigned cachedStamp = 0;
  mutable std::string cachedLayerName;
  mutable int cachedLayerOrder = 0;
};

}  // namespace engine
