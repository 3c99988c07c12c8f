// A desktop ends `ringfall` with a signal (SIGHUP at logout, SIGTERM from `kill`, SIGINT from Ctrl-C):
// each must end the run the way closing the window does, with the session saved.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

TEST(QuitSignal, EndsTheRunLikeClosingTheWindowAndSavesTheSession) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    const std::string dataDir = testing_support::MakeTempDir();
    // A headless run without a frame count plays in real time until it is told to stop. The signal
    // comes once the game has started, however long the machine takes to get it there.
    testing_support::StartedProgram program =
        testing_support::StartProgram("ringfall", "--headless --stats --data-dir " + dataDir);
    const std::string started = testing_support::ReadUntil(program, [](const std::string& out) {
      return out.find("KelGame: starting on ") != std::string::npos;
    });
    ASSERT_NE(started.find("KelGame: starting on "), std::string::npos) << started;
    kill(program.pid, signal);
    testing_support::ProgramRun run = testing_support::FinishProgram(program);
    run.output = started + run.output;
    EXPECT_EQ(run.status, 0) << strsignal(signal) << "\n" << run.output;
    EXPECT_NE(run.output.find("stats: frames "), std::string::npos) << strsignal(signal) << "\n"
                                                                    << run.output;
    // The profile and the other saves are written at quit.
    EXPECT_FALSE(std::filesystem::is_empty(dataDir + "/files")) << strsignal(signal);
    testing_support::RemoveDir(dataDir);
  }
}

}  // namespace
