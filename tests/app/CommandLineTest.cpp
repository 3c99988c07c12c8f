// The `ringfall` program itself: headless runs, --stats, --help and the no-display fallback.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

using testing_support::ProgramRun;

// A run of `ringfall` on a fresh data folder.
ProgramRun RunCommandLine(const std::string& arguments, const std::string& environment = "") {
  const std::string dataDir = testing_support::MakeTempDir();
  ProgramRun run =
      testing_support::RunProgram("ringfall", "--data-dir " + dataDir + " " + arguments, environment);
  testing_support::RemoveDir(dataDir);
  return run;
}

TEST(CommandLine, HeadlessRunPrintsTheStatsLine) {
  const ProgramRun run = RunCommandLine("--headless --frames 30 --stats");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("stats: frames 30, first frame "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("peak memory"), std::string::npos);
}

TEST(CommandLine, NoDisplayFallsBackToHeadlessInOneLine) {
  const ProgramRun run = RunCommandLine("--frames 3", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("ringfall: no display found, running headless\n"), std::string::npos)
      << run.output;
}

TEST(CommandLine, HelpListsEveryOption) {
  const ProgramRun run = RunCommandLine("--help");
  for (const char* option : {"--headless", "--frames", "--fixed-dt", "--size", "--data-dir", "--resources",
                             "--scene", "--screenshot", "--stats", "--config-url"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, UnknownSceneFailsWithAMessage) {
  const ProgramRun run = RunCommandLine("--headless --frames 3 --scene NoSuchScene");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("Scenes/NoSuchScene"), std::string::npos) << run.output;
}

}  // namespace
