// WindowTest: the fixture of the tests that open a real window (their suites are named Window...). Each
// skips, saying why, where no window can open: window tests run under xvfb-run, as scripts/test does.
// WindowFixture<Base> does the same on top of another fixture (the screen flow, say).
#pragma once

#include <gtest/gtest.h>

#include "support/GlWindow.h"

namespace testing_support {

template <class Base = ::testing::Test>
class WindowFixture : public Base {
 protected:
  void SetUp() override {
    if (!GlWindow::HaveDisplay())
      GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
    Base::SetUp();
  }
};

using WindowTest = WindowFixture<>;

}  // namespace testing_support
