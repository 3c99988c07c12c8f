// `ringfall` in a real window on SDL's offscreen driver, which accepts vertical sync and does not wait
// for it (the pacer's timer must notice and keep the pace): it shows no more frames than its cap
// allows, counted by --stats over a short run ended the way a desktop ends it. The offscreen window
// has no focus to lose, so parallel window tests on one X server cannot pause it. Skips when there is
// no display.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

namespace {

using testing_support::ProgramRun;

struct TimedRun {
  ProgramRun run;
  long frames = -1;
  double seconds = 0;  // from start to the quit signal
};

TimedRun RunWindowFor(double seconds, const std::string& arguments) {
  const std::string dataDir = testing_support::MakeTempDir();
  const auto start = std::chrono::steady_clock::now();
  testing_support::StartedProgram program = testing_support::StartProgram(
      "ringfall", "--data-dir " + dataDir + " --stats " + arguments, "SDL_VIDEODRIVER=offscreen");
  // The span counts from the home screen's first frame, however long the machine takes to show it.
  const std::string shown = testing_support::ReadUntil(program, [](const std::string& out) {
    return out.find("stats: main screen first frame") != std::string::npos;
  });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  TimedRun timed;
  timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(program.pid, SIGTERM);
  timed.run = testing_support::FinishProgram(program);
  timed.run.output = shown + timed.run.output;
  testing_support::RemoveDir(dataDir);
  std::smatch match;
  if (std::regex_search(timed.run.output, match, std::regex("stats: frames ([0-9]+),")))
    timed.frames = std::stol(match[1]);
  return timed;
}

class WindowPacing : public testing_support::WindowTest {};

TEST_F(WindowPacing, AWindowShowsNoMoreFramesThanItsCap) {
  struct Case {
    const char* arguments;
    int cap;
  };
  for (const Case& c : {Case{"", 60}, Case{"--fps 20", 20}}) {
    const TimedRun timed = RunWindowFor(1.5, c.arguments);
    ASSERT_EQ(timed.run.status, 0) << c.arguments << "\n" << timed.run.output;
    EXPECT_GT(timed.frames, 0) << timed.run.output;
    // The span runs from before the start, so start-up makes this bound loose; the frames all fall in it.
    EXPECT_LE(timed.frames, static_cast<long>(c.cap * timed.seconds) + 2) << c.arguments << "\n"
                                                                          << timed.run.output;
  }
}

}  // namespace
