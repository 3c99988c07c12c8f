/*
 * Times an empty loop, the baseline cost of an iteration itself.
 */
#include <benchmark/benchmark.h>
static void Empty(benchmark::State& s) {
  for (auto _ : s) {
  }
}
BENCHMARK(Empty);
