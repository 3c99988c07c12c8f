// The `ringfall` program itself: headless runs, --stats, --help and the no-display fallback.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TestApp.h"

namespace {

struct CommandLineRun {
  int status = -1;
  std::string output;
};

CommandLineRun RunCommandLine(const std::string& arguments, const std::string& environment = "") {
  const std::string dataDir = testing_support::MakeTempDir();
  const std::string command =
      environment + " " + RINGFALL_BINARY_DIR "/ringfall --data-dir " + dataDir + " " + arguments + " 2>&1";
  CommandLineRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  run.status = pclose(pipe);
  testing_support::RemoveDir(dataDir);
  return run;
}

TEST(CommandLine, HeadlessRunPrintsTheStatsLine) {
  const CommandLineRun run = RunCommandLine("--headless --frames 30 --stats");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("stats: frames 30, first frame "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("peak memory"), std::string::npos);
}

TEST(CommandLine, NoDisplayFallsBackToHeadlessInOneLine) {
  const CommandLineRun run =
      RunCommandLine("--frames 3", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("ringfall: no display found, running headless\n"), std::string::npos)
      << run.output;
}

TEST(CommandLine, HelpListsEveryOption) {
  const CommandLineRun run = RunCommandLine("--help");
  for (const char* option :
       {"--headless", "--frames", "--fixed-dt", "--size", "--data-dir", "--resources", "--scene",
        "--screenshot", "--stats", "--config-url", "--autoplay", "--levels"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, UnknownSceneFailsWithAMessage) {
  const CommandLineRun run = RunCommandLine("--headless --frames 3 --scene NoSuchScene");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("Scenes/NoSuchScene"), std::string::npos) << run.output;
}

}  // namespace
