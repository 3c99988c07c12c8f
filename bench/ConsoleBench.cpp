// The debug console with a long log: a frame with 10,000 lines logged, only the lines in view having
// text objects, while the log is still, and while messages arrive (one moves into the log every third
// frame, which lays out every line once). Allocations are counted per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameLoop.h"
#include "devtools/Console.h"
#include "platform/log/Log.h"
#include "support/TestApp.h"

using Brimel::Console;
using namespace engine;
using namespace testing_support;

namespace {

constexpr int kLines = 10000;

// Opens the console and fills its log with `kLines` different lines, scrolled to the end.
void OpenWithLongLog(TestApp& app) {
  Log::SetConsole(false);
  Console::SetEnabled(true);
  app.Step();
  for (int i = 0; i < kLines; ++i)
    Console::AddToLog(
        "KelAd.RequestZones: zone rewarded answered after 3 tries (request " + std::to_string(i) + ")",
        Console::kWhite);
  Log::Info("the last line");  // its intake lays out the whole log and scrolls to the end
  app.Step(6);
}

int Visuals() {
  int n = 0;
  for (const Console::LogText& line : Console::textList) n += line.visual ? 1 : 0;
  return n;
}

void Close(TestApp& app) {
  Console::SetEnabled(false);
  app.Step();
}

void BM_ConsoleFrameWith10000Lines(benchmark::State& state) {
  TestApp app;
  OpenWithLongLog(app);
  bench::MeasureFrames(state, app);
  state.counters["lines"] = static_cast<double>(Console::textList.size());
  state.counters["text objects"] = Visuals();
  Close(app);
}
BENCHMARK(BM_ConsoleFrameWith10000Lines)->Unit(benchmark::kMicrosecond);

void BM_ConsoleFrameWith10000LinesWhileLogging(benchmark::State& state) {
  TestApp app;
  OpenWithLongLog(app);
  size_t allocations = 0, frames = 0;
  int message = 0;
  for (auto _ : state) {
    // A message every third frame, as fast as the console takes them in. The message itself is the
    // logging code's allocation, not the console's: it is not counted.
    if (frames % 3 == 0)
      Console::HandleLog(
          "KelAd.RequestZones: zone interstitial not filled (" + std::to_string(message++) + ")", "",
          LogLevel::Message);
    const size_t before = bench::AllocationCount();
    app.Step();
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["lines"] = static_cast<double>(Console::textList.size());
  state.counters["text objects"] = Visuals();
  Close(app);
}
// A fixed count of frames, so the log stays near 10,000 lines (3,000 frames add 1,000).
BENCHMARK(BM_ConsoleFrameWith10000LinesWhileLogging)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
