/*
 * Registers the colours of a level's set with the reflection, first the nested record of the sky's
 * gradient and then the set that contains it.
 */
#include "config/LevelColorConfig.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(LevelColorConfig::SkyBoxColor, "LevelColorConfig.SkyBoxColor") {
  type.Field("startColor", &LevelColorConfig::SkyBoxColor::startColor)
      .Field("middleColor", &LevelColorConfig::SkyBoxColor::middleColor)
      .Field("endColor", &LevelColorConfig::SkyBoxColor::endColor);
}

ENGINE_DEFINE_TYPE(LevelColorConfig, "LevelColorConfig") {
  // The member `skyColor` is a record of its own, so its three colours are described by the type
  // above and not listed again here.
  type.Field("uiColor", &LevelColorConfig::uiColor)
      .Field("centerColor", &LevelColorConfig::centerColor)
      .Field("deathZoneColor", &LevelColorConfig::deathZoneColor)
      .Field("deathZoneColorDown", &LevelColorConfig::deathZoneColorDown)
      .Field("breakableColor", &LevelColorConfig::breakableColor)
      .Field("breakableColorDown", &LevelColorConfig::breakableColorDown)
      .Field("skyColor", &LevelColorConfig::skyColor);
}

}  // namespace Kel
