// The test program's entry: every test runs in its own process (gtest_discover_tests), so program-wide
// state never leaks from one test into the next.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Sound goes to OpenAL's null device unless a test opens a loopback device itself.
  setenv("ALSOFT_DRIVERS", "null", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
