#include "services/StartupWiring.h"

#include "platform/log/Log.h"
#include "services/DailyRewardReminder.h"

namespace Kel {

void StartupWiring::Run() {
  const bool reminder = DailyRewardReminder::Setup();
  engine::Log::Info("StartupWiring.Run: notifications set up{}",
                    reminder ? ", with the daily-reward reminder" : "");
}

}  // namespace Kel
