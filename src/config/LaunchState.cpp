// The configuration's part of a launch: the content factory's lists (read from the catalog on first
// use) and the console switch the debug console installs, forgotten as the launch ends.
#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "platform/core/StartupHooks.h"

namespace Kel {

namespace {

void ForgetConfigLaunch() {
  KelFactory::ForgetKeptLists();
  KelConfig::debugConsoleSwitch = nullptr;
}

}  // namespace

}  // namespace Kel

ENGINE_STARTUP_HOOK(LaunchEnd, Kel::ForgetConfigLaunch);
