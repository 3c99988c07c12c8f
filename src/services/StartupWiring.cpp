#include "services/StartupWiring.h"

#include "config/KelConfig.h"
#include "platform/log/Log.h"
#include "services/DailyRewardReminder.h"
#include "services/LocalNotification.h"

namespace Kel {

void StartupWiring::Run() {
  Brimel::LocalNotification::Initialize(KelConfig::Notifications()->items);
  const bool reminder = DailyRewardReminder::Install();
  engine::Log::Info("StartupWiring.Run: notifications set up{}",
                    reminder ? ", with the daily-reward reminder" : "");
}

}  // namespace Kel
