// LevelConfig: a designed level ("Game/Levels/"), the segments it is made of in order, the turn between
// its obstacles and, optionally, its theme. Level generation builds it in place of a generated level.
#pragma once

#include <vector>

#include "platform/assets/Resource.h"

namespace Kel {

class LevelConfig : public engine::Asset {
  ENGINE_ASSET(LevelConfig, engine::Asset)

 public:
  // One segment of a theme: its difficulty folder and its position there.
  struct SegmentId {
    ENGINE_RECORD(SegmentId)

   public:
    int difficulty = 1;
    int id = 0;
  };

  float rotationOffset = 15;  // degrees between obstacles
  std::vector<SegmentId> segments;
  int theme = -1;  // -1: the level's theme is chosen as for a generated level
};

}  // namespace Kel
