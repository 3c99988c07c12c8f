// ProgramRun: runs one of the project's programs (`ringfall`, `ringfall-cli`) from the build folder as
// a separate process and collects its exit code and everything it printed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int status = -1;     // the exit code; -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

// `program` is the name of a program of the build folder; `arguments` are shell words after it.
ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                      const std::string& environment = "");

// The lines of what a program printed, without their line ends.
std::vector<std::string> SplitLines(const std::string& output);

// A program started in the background, for tests that signal it while it runs.
struct StartedProgram {
  int pid = -1;
  int outputFd = -1;  // stdout and stderr together
};
StartedProgram StartProgram(const std::string& program, const std::string& arguments,
                            const std::string& environment = "");
// Reads what it prints until `done(output so far)` holds or it closes its output (it ended); no clock
// is involved, so a slow machine only takes longer. Returns what was read.
std::string ReadUntil(const StartedProgram& started, const std::function<bool(const std::string&)>& done);
// Reads everything it prints until it exits, and its exit code (-1 when a signal ended it).
ProgramRun FinishProgram(StartedProgram& started);

}  // namespace testing_support
