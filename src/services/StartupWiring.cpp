/*
 * Connects adverts, notifications and the A/B group at start-up, in that order. KelConfig supplies
 * the zones and items, and one callback serves both the first read of the remote values and later
 * deliveries.
 */
#include "services/StartupWiring.h"

#include <utility>

#include "config/KelConfig.h"
#include "platform/log/Log.h"
#include "services/AdvertReporting.h"
#include "services/DailyRewardReminder.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"
#include "services/LocalNotification.h"

namespace Kel {

void StartupWiring::Run(std::function<void()> onRemoteConfig) {
  const Config::AdZones& zones = KelConfig::AdZones();
  KelAd::Initialize(zones.banner, zones.rewarded, zones.interstitial);
  AdvertReporting::Install();
  engine::Log::Info("StartupWiring.Run: adverts reported to analytics, gated from level {}",
                    KelConfig::AdPlaces()->interestitialMinLevel);

  Brimel::LocalNotification::Initialize(KelConfig::Notifications()->items);
  const bool reminder = DailyRewardReminder::Install();
  engine::Log::Info("StartupWiring.Run: notifications set up{}",
                    reminder ? ", with the daily-reward reminder" : "");

  // Called before the move, which leaves the parameter unspecified, and before the log line, which
  // thus shows the group after the handler ran.
  if (onRemoteConfig) onRemoteConfig();
  KelAnalytics::ABTest::OnRecieved = std::move(onRemoteConfig);
  engine::Log::Info("StartupWiring.Run: A/B group {}", KelConfig::Group());
}

}  // namespace Kel
