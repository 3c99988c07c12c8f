/*
 * Registers the skybox's material for reflection under the field name "material".
 */
#include "platform/render/Skybox.h"

#include "platform/assets/Material.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Skybox, "Skybox") {
  type.Field("material", &Skybox::material);
}

}  // namespace engine
