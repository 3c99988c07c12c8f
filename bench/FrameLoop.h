// FrameLoop: runs a benchmark's iterations as frames of the harness and reports the heap allocations of
// a frame (the steady-state frame should make none).
#pragma once

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "support/TestApp.h"

namespace bench {

inline void MeasureFrames(benchmark::State& state, testing_support::TestApp& app) {
  size_t allocations = 0;
  size_t frames = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    app.Step();
    allocations += AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

}  // namespace bench
