// LevelColorConfig: one colour set of a level ("Game/LevelsColors/"): the UI tint, the central
// cylinder, the main and lower colours of death-zone and breakable pieces, and the sky's gradient.
#pragma once

#include "platform/assets/Resource.h"
#include "platform/core/Color.h"

namespace Kel {

class LevelColorConfig : public engine::Asset {
  ENGINE_ASSET(LevelColorConfig, engine::Asset)

 public:
  struct SkyBoxColor {
    ENGINE_RECORD(SkyBoxColor)

   public:
    engine::Color startColor = engine::Color::White();
    engine::Color middleColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
  };

  engine::Color uiColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color centerColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color deathZoneColor = engine::Color::White();
  engine::Color deathZoneColorDown = engine::Color::White();
  engine::Color breakableColor = engine::Color::White();
  engine::Color breakableColorDown = engine::Color::White();
  SkyBoxColor skyColor;
};

}  // namespace Kel
