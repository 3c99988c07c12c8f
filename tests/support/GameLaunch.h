// GameLaunch: starts the game in the harness as `ringfall` does: the start-up hooks that run before the
// first scene, the scene itself, then the hooks that run after it.
#pragma once

#include <string>

#include "support/TestApp.h"

namespace testing_support {

// False (with a test failure) when the scene does not exist.
bool LaunchGame(TestApp& app, const std::string& scene = "Main");

}  // namespace testing_support
