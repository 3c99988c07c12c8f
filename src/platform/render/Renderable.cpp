/*
 * Keeps enabled renderers in one shared registry and answers what drawing asks of each: its layer
 * order, serial and material. OnEnable and OnDisable pass registryIndex to the registry, which
 * rewrites it when a removal moves another entry.
 */
#include "platform/render/Renderable.h"

#include "platform/assets/Material.h"
#include "platform/reflect/Fields.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"

namespace engine {

ENGINE_DEFINE_TYPE(Renderable, "Renderable") {
  type.Field("material", &Renderable::material);
  type.Field("sortingLayerName", &Renderable::sortingLayerName);
  type.Field("sortingOrder", &Renderable::sortingOrder);
}

namespace {
RegistryList<Renderable>& Registry() {
  static RegistryList<Renderable> list;
  return list;
}
// Serials follow construction order and survive disabling, unlike registry positions, so they can
// break sorting ties.
uint32_t nextSerial = 1;
}  // namespace

Renderable::Renderable(RenderableKind rendererKind) : kind(rendererKind), serial(nextSerial++) {}

const std::vector<Renderable*>& Renderable::All() {
  return Registry().Items();
}

void Renderable::OnEnable() {
  Registry().Add(this, registryIndex);
}

void Renderable::OnDisable() {
  Registry().Remove(registryIndex);
}

// Looks the layer up again only when the stamp or name differs from the cached pair; comparing
// names catches direct writes to the public field.
int Renderable::SortingLayerOrder() const {
  if (cachedStamp != SortingLayers::Stamp() || cachedLayerName != sortingLayerName) {
    cachedLayerName = sortingLayerName;
    cachedLayerOrder = SortingLayers::Order(sortingLayerName);
    cachedStamp = SortingLayers::Stamp();
  }
  return cachedLayerOrder;
}

void Renderable::SetSortingLayerName(std::string_view name) {
  sortingLayerName = std::string(name);
}

// Only the first call clones; a renderer without a material gets a new one, which needs no clone.
Material* Renderable::InstanceMaterial() {
  if (!material) {
    material = std::make_shared<Material>();
  } else if (!instanced) {
    material = material->Clone();
  }
  instanced = true;
  return material.get();
}

}  // namespace engine
