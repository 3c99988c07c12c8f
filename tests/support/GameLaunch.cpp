/*
 * Brackets the scene load with the start-up hooks, BeforeSceneLoad first and AfterSceneLoad last;
 * a failed load records a test failure yet still runs the later hooks.
 */
#include "support/GameLaunch.h"

#include <gtest/gtest.h>

#include "platform/core/StartupHooks.h"

namespace testing_support {

bool LaunchGame(TestApp& app, const std::string& scene) {
  engine::StartupHooks::Run(engine::StartupStage::BeforeSceneLoad);
  const bool loaded = app.GetEngine().LoadScene("Scenes/" + scene);
  EXPECT_TRUE(loaded) << "the scene Scenes/" << scene << " does not exist";
  engine::StartupHooks::Run(engine::StartupStage::AfterSceneLoad);
  return loaded;
}

}  // namespace testing_support
