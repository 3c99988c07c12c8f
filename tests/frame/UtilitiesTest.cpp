// Durations as the player reads them.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/Utilities.h"

using Brimel::Utilities;

namespace {

struct TimeCase {
  double time;
  int decimals;
  const char* expected;
};

TEST(UtilitiesTest, TimeToString) {
  const TimeCase cases[] = {
      {0, 0, "00:00"},
      {75, 0, "01:15"},
      {5.25, 2, "00:05.25"},
      {5.25, 1, "00:05.3"},  // halves round away from zero
      {5.125, 2, "00:05.13"},
      {5.5, 0, "00:06"},
      {9.9, 3, "00:09.900"},
      {3599, 0, "59:59"},
      {3600, 0, "01:00:00"},
      {3725, 0, "01:02:05"},
      {3725.5, 1, "01:02:05.5"},
      {360000, 0, "100:00:00"},  // hours keep every digit
      {61, 4, "01:01"},          // unsupported decimals give none
      {61, -1, "01:01"},
      {59.6, 0, "01:00"},  // no "00:60"
      {3599.7, 0, "01:00:00"},
      {-5, 0, "00:00"},  // a timer past its end
      {std::nan(""), 2, "00:00.00"},
  };
  for (const TimeCase& c : cases)
    EXPECT_EQ(Utilities::TimeToString(c.time, c.decimals), c.expected) << c.time << " with " << c.decimals;
}

}  // namespace
