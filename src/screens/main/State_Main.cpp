#include "screens/main/State_Main.h"

#include <exception>
#include <string>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "gameplay/PlayModel.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "progress/Profile.h"
#include "progress/Rewards.h"

namespace Kel {

ENGINE_DEFINE_TYPE(State_Main, "State_Main") {}

void State_Main::ResetLevelModel() {
  PlayModel::Reset();
  PlayModel::heroId = Profile::Hero();
  PlayModel::boostId = Profile::Boost();
  PlayModel::level.index = Profile::Level();
  PlayModel::level.name = "Level " + std::to_string(Profile::Level() + 1);
  PlayModel::result = Rewards::GetResult(KelConfig::Rewards()->levelEnds);
  PlayModel::level.SetColors(KelFactory::Levels::LevelsColor::Get(Profile::Level()));
  if (KelConfig::DebugMode()) {
    try {
      engine::Log::Info("PlayModel:{}", PlayModel::level.ToJsonText());
    } catch (const std::exception&) {
      // The log line is a convenience; play goes on without it.
    }
  }
}

}  // namespace Kel
