// Ticks of the wall clock: the epoch constant, and local time differing from universal time by the
// zone's offset.
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using engine::DateTime;

namespace {

TEST(DateTime, UnixEpochAndKnownMoments) {
  EXPECT_EQ(DateTime::FromUnixNanoseconds(0), DateTime::kUnixEpochTicks);
  // 2024-03-01 12:00:00 UTC is 1709294400 s after 1970; 638448912000000000 ticks after the year 1.
  EXPECT_EQ(DateTime::FromUnixNanoseconds(1709294400LL * 1'000'000'000), 638448912000000000LL);
  EXPECT_EQ(DateTime::FromUnixNanoseconds(1709294400LL * 1'000'000'000 + 150, 3600),
            638448912000000000LL + 1 + 3600 * DateTime::kTicksPerSecond);
}

TEST(DateTime, LocalTimeIsUniversalTimePlusTheZoneOffset) {
  setenv("TZ", "<+0330>-03:30", 1);  // a fixed zone 3.5 hours ahead, no zone files needed
  tzset();
  const int64_t universal = DateTime::UtcNowTicks();
  const int64_t local = DateTime::NowTicks();
  const int64_t offset = local - universal;
  EXPECT_NEAR(static_cast<double>(offset), 3.5 * 3600 * DateTime::kTicksPerSecond,
              0.5 * DateTime::kTicksPerSecond);
  EXPECT_NEAR(static_cast<double>(universal -
                                  DateTime::FromUnixNanoseconds(int64_t(std::time(nullptr)) * 1'000'000'000)),
              0.0, 2.0 * DateTime::kTicksPerSecond);
}

}  // namespace
