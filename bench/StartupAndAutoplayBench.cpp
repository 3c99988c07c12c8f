// The real `ringfall` run as a separate process, measured from outside the harness:
// - how long the game takes from process start to the home screen's first frame in a window, without
//   the loading screen's designed two-second wait (the target is under 400 ms);
// - the peak memory of a 30-attempt headless autoplay run, and whether the memory the process holds
//   grows from the fifth attempt to the last (it should not: a level leaves nothing behind).
// Both read the lines the game prints with --stats. The window benchmark needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

// The number in the first line that matches `pattern` (one group), or a negative one.
double Figure(const std::string& output, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(output, m, std::regex(pattern))) return -1;
  return std::stod(m[1]);
}

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  return x && *x;
}

// Starts the game in a window and reads what it prints until the home screen's first frame is told,
// then lets it quit on a signal, as a closed window would. A frame count makes the run a scripted one,
// which goes on when another window takes the focus (a run that followed the focus would pause and wait);
// the game is stopped after a minute whatever it printed.
std::string RunUntilTheHomeScreen(const std::string& dataDir) {
  constexpr int kDeadlineMs = 60'000;
  testing_support::StartedProgram game = testing_support::StartProgram(
      "ringfall", "--stats --fps 0 --frames 1000000 --size 720x1280 --data-dir " + dataDir);
  std::string output;
  char buffer[4096];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  while (output.find("stats: main screen first frame") == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{game.outputFd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = read(game.outputFd, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  kill(game.pid, SIGTERM);
  output += testing_support::FinishProgram(game).output;
  return output;
}

void BM_StartupToTheHomeScreenWithoutTheLoadingWait(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("needs a display: run the benchmarks under xvfb-run");
    return;
  }
  for (auto _ : state) {
    const std::string dataDir = testing_support::MakeTempDir("ringfall-bench");
    const std::string output = RunUntilTheHomeScreen(dataDir);
    testing_support::RemoveDir(dataDir);
    const double shown = Figure(output, R"(stats: main screen first frame ([0-9.]+) ms)");
    const double wait = Figure(output, R"(stats: start-up wait ([0-9.]+) ms)");
    if (shown < 0 || wait < 0) {
      state.SkipWithError(("the game did not tell its start-up times:\n" + output).c_str());
      return;
    }
    state.SetIterationTime((shown - wait) / 1000.0);
    state.counters["wait_ms"] = wait;
    state.counters["shown_ms"] = shown;
  }
}
BENCHMARK(BM_StartupToTheHomeScreenWithoutTheLoadingWait)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_AutoplayThirtyLevelsMemory(benchmark::State& state) {
  constexpr int kAttempts = 30;
  for (auto _ : state) {
    const std::string dataDir = testing_support::MakeTempDir("ringfall-bench");
    const testing_support::ProgramRun run =
        testing_support::RunProgram("ringfall", "--headless --autoplay --stats --levels " +
                                                    std::to_string(kAttempts) + " --data-dir " + dataDir);
    testing_support::RemoveDir(dataDir);
    std::vector<double> resident, heap;
    std::istringstream lines(run.output);
    const std::regex attempt(R"(^level \d+: (won|lost), .*, resident ([0-9.]+) MB, heap ([0-9.]+) MB$)");
    int won = 0;
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (!std::regex_match(line, m, attempt)) continue;
      resident.push_back(std::stod(m[2]));
      heap.push_back(std::stod(m[3]));
      won += m[1] == "won" ? 1 : 0;
    }
    const double peak = Figure(run.output, R"(peak memory ([0-9.]+) MB)");
    if (run.status != 0 || resident.size() != static_cast<size_t>(kAttempts) || peak < 0) {
      state.SkipWithError(("the run did not finish its attempts:\n" + run.output).c_str());
      return;
    }
    state.counters["peak_MB"] = peak;
    state.counters["resident5_MB"] = resident[4];
    state.counters["resident30_MB"] = resident.back();
    state.counters["growth5to30_MB"] = resident.back() - resident[4];
    // The allocator's count: what the levels left allocated, without the pages kept for reuse.
    state.counters["heap5_MB"] = heap[4];
    state.counters["heap30_MB"] = heap.back();
    state.counters["heapGrowth5to30_MB"] = heap.back() - heap[4];
    // The heap swings by what an attempt holds while it runs (an advert's artwork, say); its low point
    // over a few attempts early and late is the level the run keeps coming back to.
    state.counters["heapLow5to10_MB"] = *std::min_element(heap.begin() + 4, heap.begin() + 10);
    state.counters["heapLow26to30_MB"] = *std::min_element(heap.end() - 5, heap.end());
    state.counters["won"] = won;
  }
}
BENCHMARK(BM_AutoplayThirtyLevelsMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
