// DateTime: the device's wall clock as ticks, 100-nanosecond units since the start of the year 1
// (the unit that saved timestamps and unique request suffixes use), in local or universal time.
#pragma once

#include <cstdint>

namespace engine {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Ticks at 1970-01-01 00:00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // Now, in the device's local time and in universal time.
  static int64_t NowTicks();
  static int64_t UtcNowTicks();
  // Ticks of a moment given as nanoseconds since 1970 (universal) and a local offset in seconds.
  static constexpr int64_t FromUnixNanoseconds(int64_t nanoseconds, int64_t offsetSeconds = 0) {
    return kUnixEpochTicks + nanoseconds / 100 + offsetSeconds * kTicksPerSecond;
  }
};

}  // namespace engine
