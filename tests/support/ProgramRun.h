// ProgramRun: runs one of the project's programs (`ringfall`, `ringfall-cli`) from the build folder as
// a separate process and collects its exit code and everything it printed.
#pragma once

#include <string>

namespace testing_support {

struct ProgramRun {
  int status = -1;     // the exit code; -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

// `program` is the name of a program of the build folder; `arguments` are shell words after it.
ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                      const std::string& environment = "");

}  // namespace testing_support
