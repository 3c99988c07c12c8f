// Utilities: formatting shown to the player; here durations as [hh:]mm:ss with optional decimals.
#pragma once

#include <string>

namespace Brimel {

class Utilities {
 public:
  // "mm:ss" below an hour, "hh:mm:ss" from an hour on; `decimals` 1 to 3 adds that many decimals to the
  // seconds (any other value adds none). Seconds round half away from zero; 59.6 s with no decimals
  // reads 01:00, not 00:60. A negative duration reads as zero.
  static std::string TimeToString(double time, int decimals);
};

}  // namespace Brimel
