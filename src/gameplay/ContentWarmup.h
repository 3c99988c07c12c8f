// ContentWarmup: while the loading screen waits, has the renderer make ready what the home screen will
// first draw: the obstacles of the level's theme, the end obstacle and the cylinder, the player's ball
// with its combo effect, splash and burst, and the gem. One template a frame, so the loading screen
// keeps moving; the home screen's first frame then compiles nothing.
#pragma once

#include "platform/core/Routine.h"

namespace Kel {

class ContentWarmup {
 public:
  // Prepares the content of `level` (from 0) with ball `heroId` and combo effect `boostId`.
  static engine::Routine PrepareWhileLoading(int level, int heroId, int boostId);
};

}  // namespace Kel
