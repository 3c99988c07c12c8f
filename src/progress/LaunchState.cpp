// Progress's part of a launch: the profile, the settings and the online timers held in memory (the
// data folder keeps what was saved), forgotten as the launch ends.
#include "platform/core/StartupHooks.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "progress/Settings.h"

namespace Kel {

namespace {

void ForgetProgressLaunch() {
  Profile::data = Profile::Data{};
  Settings::data = Settings::Data{};
  Brimel::Online::Timer::instance.Reset();
  Brimel::Online::Timer::data.clear();
  Brimel::Online::Timer::deltaTime = 0;
  Brimel::Online::Timer::SetSynced(false);
}

}  // namespace

}  // namespace Kel

ENGINE_STARTUP_HOOK(LaunchEnd, Kel::ForgetProgressLaunch);
