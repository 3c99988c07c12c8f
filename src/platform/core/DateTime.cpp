#include "platform/core/DateTime.h"

#include <chrono>
#include <ctime>

namespace engine {

int64_t (*DateTime::unixNanosecondsForTests)() = nullptr;

namespace {

int64_t UnixNanoseconds() {
  if (DateTime::unixNanosecondsForTests) return DateTime::unixNanosecondsForTests();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The local zone's offset from universal time at `when`, daylight saving included.
int64_t LocalOffsetSeconds(std::time_t when) {
  std::tm local{};
  std::tm universal{};
  localtime_r(&when, &local);
  gmtime_r(&when, &universal);
  // Read both broken-down times back as if they were universal; the difference is the offset.
  return static_cast<int64_t>(timegm(&local) - timegm(&universal));
}

}  // namespace

int64_t DateTime::NowTicks() {
  const int64_t nanoseconds = UnixNanoseconds();
  const std::time_t seconds = static_cast<std::time_t>(nanoseconds / 1'000'000'000);
  return FromUnixNanoseconds(nanoseconds, LocalOffsetSeconds(seconds));
}

int64_t DateTime::LocalTicksOfUnixSeconds(int64_t seconds) {
  return FromUnixNanoseconds(seconds * 1'000'000'000, LocalOffsetSeconds(static_cast<std::time_t>(seconds)));
}

int64_t DateTime::UtcNowTicks() {
  return FromUnixNanoseconds(UnixNanoseconds());
}

}  // namespace engine
