// Level difficulty: the cycle length, the difficulty curves and the rotation steps between obstacles.
#pragma once

#include <vector>

#include "platform/assets/AnimationCurve.h"

namespace Kel::Config {

struct Difficulty {
  ENGINE_RECORD(Difficulty)

 public:
  int numberOfLevels = 20;
  engine::AnimationCurve envRotationSpeed;  // carried in the format; not read
  engine::AnimationCurve curveAllLevels;    // top segment difficulty by position in the cycle
  engine::AnimationCurve curveEachLevel;    // segment difficulty by position within a level
  engine::AnimationCurve SegmentsCount;     // number of segments by level
  std::vector<int> rotationOffsets;         // degrees between obstacles, by top difficulty
};

}  // namespace Kel::Config
