// Gameplay's part of a launch: the play model of the attempt and its handlers, and where the level
// builder would place the next obstacle, forgotten as the launch ends.
#include "gameplay/LevelCreator.h"
#include "gameplay/PlayModel.h"
#include "platform/core/StartupHooks.h"

namespace Kel {

namespace {

void ForgetGameplayLaunch() {
  PlayModel::Reset();
  PlayModel::result = {};
  PlayModel::boostId = 0;
  PlayModel::themeId = 0;
  LevelCreator::posOffset = 0;
  LevelCreator::rotOffset = 0;
  LevelCreator::index = 0;
}

}  // namespace

}  // namespace Kel

ENGINE_STARTUP_HOOK(LaunchEnd, Kel::ForgetGameplayLaunch);
