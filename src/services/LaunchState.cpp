// The services' part of a launch: the notification items and their handlers, the daily reminder, the
// advert zones and their handlers, the requests in flight, the music playing, the attribution bridge's
// class, forgotten as the launch ends.
#include "platform/core/StartupHooks.h"
#include "services/AdvertReporting.h"
#include "services/AudioManager.h"
#include "services/DailyRewardReminder.h"
#include "services/Http.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"
#include "services/LocalNotification.h"

namespace Kel {

namespace {

void ForgetServicesLaunch() {
  DailyRewardReminder::ForgetLaunch();
  Brimel::LocalNotification::ForgetLaunch();
  KelAd::ForgetLaunch();
  AdvertReporting::ForgetLaunch();
  KelAnalytics::ABTest::OnRecieved = nullptr;
  KelAnalytics::Metrix::metrix = 0;
  Brimel::Http::requests.clear();
  Brimel::AudioManager::instance.Reset();
  Brimel::AudioManager::soundSource.Reset();
  Brimel::AudioManager::currentSource = {};
}

}  // namespace

}  // namespace Kel

ENGINE_STARTUP_HOOK(LaunchEnd, Kel::ForgetServicesLaunch);
