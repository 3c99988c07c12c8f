/*
 * Draws repeatable numbers from a table of 55 entries, 1 to 55, with slot 0 unused. The
 * constructor fills and mixes the table; each draw subtracts from one entry the entry 21 places
 * on, stores the result back and moves both indices. All draws go through InternalSample, so the
 * order of calls decides the numbers.
 */
#include "platform/core/SeededRandom.h"

#include <cstdlib>
#include <limits>

namespace engine {

namespace {
constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kSeed = 161803398;

// a - b wrapping round as the generator's arithmetic is meant to: a seed far from kSeed takes the
// table's first values out of range, and a signed overflow would be undefined.
int32_t WrappedDifference(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
  // The absolute value of the lowest int32 does not fit, so the largest is used; seeds 5 and -5
  // give the same sequence.
  const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kBig : std::abs(seed);
  int32_t mj = kSeed - subtraction;
  table[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    const int ii = (21 * i) % 55;
    table[ii] = mk;
    mk = WrappedDifference(mj, mk);
    if (mk < 0) mk += kBig;
    mj = table[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      table[i] = WrappedDifference(table[i], table[1 + (i + 30) % 55]);
      if (table[i] < 0) table[i] += kBig;
    }
  }
}

int32_t SeededRandom::InternalSample() {
  if (++next >= 56) next = 1;
  if (++nextp >= 56) nextp = 1;
  int32_t value = WrappedDifference(table[next], table[nextp]);
  // Keeps results at kBig - 1 or less, so Sample stays below 1.
  if (value == kBig) --value;
  if (value < 0) value += kBig;
  table[next] = value;
  return value;
}

double SeededRandom::Sample() {
  return InternalSample() * (1.0 / kBig);
}

int32_t SeededRandom::Next() {
  return InternalSample();
}

int32_t SeededRandom::Next(int32_t maxExclusive) {
  // An empty range returns without a draw, so the sequence does not advance.
  if (maxExclusive <= 0) return 0;
  return static_cast<int32_t>(Sample() * maxExclusive);
}

int32_t SeededRandom::Next(int32_t min, int32_t maxExclusive) {
  if (maxExclusive <= min) return min;
  // Taken in 64 bits because the bounds can lie further apart than an int32 can hold.
  const int64_t range = static_cast<int64_t>(maxExclusive) - min;
  return static_cast<int32_t>(static_cast<int64_t>(Sample() * static_cast<double>(range)) + min);
}

double SeededRandom::NextDouble() {
  return Sample();
}

}  // namespace engine
