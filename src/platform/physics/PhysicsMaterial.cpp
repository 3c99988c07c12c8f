/*
 * Registers the material's friction and bounciness as named fields for the reflection system.
 */
#include "platform/physics/PhysicsMaterial.h"

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(PhysicsMaterial, "PhysicsMaterial") {
  type.Field("friction", &PhysicsMaterial::friction).Field("bounciness", &PhysicsMaterial::bounciness);
}

}  // namespace engine
