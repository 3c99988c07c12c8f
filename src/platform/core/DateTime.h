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
  // The local date and time of a moment given in seconds since 1970-01-01 00:00:00 UTC, with the
  // zone's offset (daylight saving included) at that moment.
  static int64_t LocalTicksOfUnixSeconds(int64_t seconds);
  // Ticks of a moment given as nanoseconds since 1970 (universal) and a local offset in seconds.
  static constexpr int64_t FromUnixNanoseconds(int64_t nanoseconds, int64_t offsetSeconds = 0) {
    return kUnixEpochTicks + nanoseconds / 100 + offsetSeconds * kTicksPerSecond;
  }

  // Test hook: when set, it is the device's clock, in nanoseconds since 1970 (universal), so that a
  // test can set the date or move the clock back as a player may; local time still takes the zone's
  // offset.
  static int64_t (*unixNanosecondsForTests)();
};

}  // namespace engine
