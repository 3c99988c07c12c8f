// The seeded generator must draw exactly the managed runtimes' numbers: level shapes depend on it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SeededRandom.h"

using engine::SeededRandom;

// Fixed draws for seed 0 pin the exact sequence, and the other tests check the sign of the seed
// and the limits of the ranges.
TEST(SeededRandom, SeedZeroDrawsTheKnownSequence) {
  SeededRandom random(0);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random.Next(100));
  EXPECT_EQ(draws, (std::vector<int>{72, 81, 76, 55, 20, 55, 90, 44}));
}

TEST(SeededRandom, NegativeSeedsActLikeTheirAbsoluteValue) {
  SeededRandom a(-12345), b(12345);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
}

// Seeds far from the generator's own constant (a bot's mixed seeds are) once overflowed its sums, which
// the sanitizer build reports; their draws stay in range and repeat.
TEST(SeededRandom, FarSeedsDrawInRangeAndRepeat) {
  for (int32_t seed : {2147483647, -2147483647 - 1, 2000000000, -1675373576, 161803398 + 1}) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed), again(seed);
    for (int i = 0; i < 1000; ++i) {
      const int w = random.Next();
      ASSERT_GE(w, 0);
      ASSERT_LE(w, 2147483646);
      ASSERT_EQ(w, again.Next());
      const double d = random.NextDouble();
      ASSERT_GE(d, 0.0);
      ASSERT_LT(d, 1.0);
      again.NextDouble();
    }
  }
}

TEST(SeededRandom, DrawsStayInRange) {
  SeededRandom random(7);
  for (int i = 0; i < 10000; ++i) {
    const int v = random.Next(3, 9);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 9);
    const int w = random.Next();
    // Without bounds the largest draw is one below the greatest int.
    ASSERT_GE(w, 0);
    ASSERT_LE(w, 2147483646);
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_EQ(random.Next(5, 5), 5);
}
