// The test program's entry: every test runs in its own process (gtest_discover_tests), so program-wide
// state never leaks from one test into the next.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ChildProcess.h"

int main(int argc, char** argv) {
  // Sound goes to OpenAL's null device unless a test opens a loopback device itself.
  setenv("ALSOFT_DRIVERS", "null", 0);
  // A test that needs a process it may kill starts this binary again in a child mode.
  if (int code = 0; testing_support::RunChildMode(argc, argv, code)) return code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
