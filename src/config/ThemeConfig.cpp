/*
 * Registers the theme's two fields with the reflection layer under their serialised names.
 */
#include "config/ThemeConfig.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(ThemeConfig, "ThemeConfig") {
  type.Field("envRotationSpeedFactor", &ThemeConfig::envRotationSpeedFactor)
      .Field("scaleCurve", &ThemeConfig::scaleCurve);
}

}  // namespace Kel
