/*
 * Lists enabled lights in a shared registry, from which Main takes the front entry.
 */
#include "platform/render/Light.h"

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

ENGINE_DEFINE_TYPE(Light, "Light") {
  type.Field("color", &Light::color);
  type.Field("intensity", &Light::intensity);
  type.Field("ambient", &Light::ambient);
}

namespace {
RegistryList<Light>& Lights() {
  static RegistryList<Light> lights;
  return lights;
}
}  // namespace

Light* Light::Main() {
  const auto& items = Lights().Items();
  return items.empty() ? nullptr : items.front();
}

glm::vec3 Light::Direction() const {
  // Normalised so that shaders can use it directly as a unit vector.
  return glm::normalize(transform->Forward());
}

void Light::OnEnable() {
  Lights().Add(this, registryIndex);
}

void Light::OnDisable() {
  // The entry is found by registryIndex alone, so nothing else in this class may change it while
  // the light is enabled.
  Lights().Remove(registryIndex);
}

}  // namespace engine
