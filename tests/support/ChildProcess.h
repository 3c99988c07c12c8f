// Child modes of the test program: a test re-runs its own binary as `ringfall_tests --child NAME ARGS`
// to get a separate process it may kill (crash-safety tests). Register a mode with RINGFALL_TEST_CHILD.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"  // ENGINE_CONCAT

namespace testing_support {

using ChildMain = int (*)(const std::vector<std::string>& arguments);

struct ChildRegistrar {
  ChildRegistrar(const char* name, ChildMain main);
};

// Runs the child mode named in argv when the program was started as one; false otherwise.
bool RunChildMode(int argc, char** argv, int& exitCode);

// Starts this binary in a child mode with its stdout on a pipe; returns the pid and the pipe's read end.
int SpawnChild(const std::string& name, const std::vector<std::string>& arguments, int& stdoutFd);

}  // namespace testing_support

#define RINGFALL_TEST_CHILD(name, function) \
  static const ::testing_support::ChildRegistrar ENGINE_CONCAT(testChild_, __COUNTER__)(name, function)
