// SeededRandom: Knuth's subtractive generator in the variant of the common managed runtimes' seeded
// generator (a 55-entry table from |seed| and 161803398, indices 21 apart). Level shapes depend on
// drawing exactly the same numbers, so this must not change.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class SeededRandom {
 public:
  explicit SeededRandom(int32_t seed);
  // 0 .. 2147483646.
  int32_t Next();
  // 0 .. maxExclusive-1 (0 when maxExclusive <= 0... a negative bound is treated as 0).
  int32_t Next(int32_t maxExclusive);
  // min .. maxExclusive-1.
  int32_t Next(int32_t min, int32_t maxExclusive);
  // [0, 1).
  double NextDouble();

 private:
  double Sample();
  int32_t InternalSample();
  std::array<int32_t, 56> table{};
  int next = 0;
  int nextp = 21;
};

}  // namespace engine
