// LevelModel: the number, display name and colours of the level being prepared or played. The sky
// colours are the colour set's own record, shared rather than copied.
#pragma once

#include <memory>
#include <string>

#include "config/LevelColorConfig.h"
#include "platform/core/Color.h"

namespace Kel {

struct LevelModel {
  ENGINE_RECORD(LevelModel)

 public:
  std::string name;  // "Level " and the level number from 1
  int index = 0;     // the level number from 0
  std::shared_ptr<const LevelColorConfig::SkyBoxColor> skyColor;
  engine::Color uiColor = engine::Color::White();
  engine::Color centerColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color wallColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color deathZonePart{0.5f, 0.5f, 0.5f, 1};
  engine::Color deathZonePartDown{0.5f, 0.5f, 0.5f, 1};
  engine::Color breakablePart{0.5f, 0.5f, 0.5f, 1};
  engine::Color breakablePartDown{0.5f, 0.5f, 0.5f, 1};

  // Takes the colours of a colour set (the wall colour is not part of one).
  void SetColors(const std::shared_ptr<const LevelColorConfig>& colors);
  // The model as indented JSON, its field names as keys, for the log.
  std::string ToJsonText() const;
};

}  // namespace Kel
