// SegmentConfig: one segment of a theme ("Game/Segments/Theme_t/Difficulty_d/"), a run of obstacle
// packs. Each pack stacks copies of one obstacle of the theme, turning a little further after each.
#pragma once

#include <vector>

#include "platform/assets/Resource.h"

namespace Kel {

class SegmentConfig : public engine::Asset {
  ENGINE_ASSET(SegmentConfig, engine::Asset)

 public:
  struct ObstaclePack {
    ENGINE_RECORD(ObstaclePack)

   public:
    int obstacleId = 0;             // position of the obstacle among the theme's obstacles
    int obstaclesCount = 3;         // copies in a row
    float extraRotationOffset = 0;  // degrees added after each copy, beyond the level's step
  };

  std::vector<ObstaclePack> packs;
};

}  // namespace Kel
