// The cost of reporting an analytics event on the desktop: one level-start event through the facade,
// formatted and appended to the event file (a write into the page cache), and for comparison the same
// with the file pushed to the disk after every event, which the service does only at pause.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "platform/storage/AppendFile.h"
#include "platform/storage/Paths.h"
#include "services/KelAnalytics.h"
#include "support/TestApp.h"

namespace {

struct QuietAnalytics {
  QuietAnalytics() { engine::Log::SetConsole(false); }
};

void BM_AnalyticsEventAppended(benchmark::State& state) {
  static QuietAnalytics quiet;
  engine::DesktopAnalytics desktop;
  const engine::ServiceChoice<engine::AnalyticsSdk> chosen(&desktop);
  testing_support::TestApp app;
  desktop.Initialize();
  const size_t before = bench::AllocationCount();
  for (auto _ : state) Kel::KelAnalytics::Levels::Start("0", "12");
  state.counters["allocs/event"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
  desktop.Close();
}
BENCHMARK(BM_AnalyticsEventAppended)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsLineAppendedAndSynced(benchmark::State& state) {
  static QuietAnalytics quiet;
  testing_support::TestApp app;
  engine::AppendFile file;
  file.Open(engine::Paths::AnalyticsFile());
  const std::string line =
      R"({"time":"2026-12-24T06:30:00.123Z","kind":"progression","fields":{"status":"start","progression01":"Levels","progression02":"0","progression03":"12","score":0}})"
      "\n";
  for (auto _ : state) {
    file.Append(line);
    file.Sync();
  }
}
BENCHMARK(BM_AnalyticsLineAppendedAndSynced)->Unit(benchmark::kMicrosecond);

}  // namespace
