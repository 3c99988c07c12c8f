#include "gameplay/LevelModel.h"

#include <nlohmann/json.hpp>

#include "platform/reflect/Fields.h"

namespace Kel {

// skyColor is written by ToJsonText: it is a shared record, which the field codecs do not hold.
ENGINE_DEFINE_TYPE(LevelModel, "LevelModel") {
  type.Field("name", &LevelModel::name)
      .Field("index", &LevelModel::index)
      .Field("uiColor", &LevelModel::uiColor)
      .Field("centerColor", &LevelModel::centerColor)
      .Field("wallColor", &LevelModel::wallColor)
      .Field("deathZonePart", &LevelModel::deathZonePart)
      .Field("deathZonePartDown", &LevelModel::deathZonePartDown)
      .Field("breakablePart", &LevelModel::breakablePart)
      .Field("breakablePartDown", &LevelModel::breakablePartDown);
}

void LevelModel::SetColors(const std::shared_ptr<const LevelColorConfig>& colors) {
  if (!colors) return;
  skyColor = std::shared_ptr<const LevelColorConfig::SkyBoxColor>(colors, &colors->skyColor);
  uiColor = colors->uiColor;
  centerColor = colors->centerColor;
  deathZonePart = colors->deathZoneColor;
  deathZonePartDown = colors->deathZoneColorDown;
  breakablePart = colors->breakableColor;
  breakablePartDown = colors->breakableColorDown;
}

std::string LevelModel::ToJsonText() const {
  engine::Json fields = engine::ToJson(*this);
  engine::Json out = engine::Json::object();
  // Keys in declaration order, the sky record in its place.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    out[it.key()] = it.value();
    if (it.key() == "index") out["skyColor"] = skyColor ? engine::ToJson(*skyColor) : engine::Json();
  }
  return out.dump(2);
}

}  // namespace Kel
