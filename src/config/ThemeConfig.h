// ThemeConfig: a theme of levels ("Game/Themes/"): how fast its stack turns relative to the configured
// speed, and how its obstacles widen from the top of the stack (curve time 0) to the bottom (near 1).
#pragma once

#include "platform/assets/AnimationCurve.h"
#include "platform/assets/Resource.h"

namespace Kel {

class ThemeConfig : public engine::Asset {
  ENGINE_ASSET(ThemeConfig, engine::Asset)

 public:
  float envRotationSpeedFactor = 1;
  engine::AnimationCurve scaleCurve;
};

}  // namespace Kel
