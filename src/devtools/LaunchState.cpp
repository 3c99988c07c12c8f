// The console's part of a launch: its log, queue and counters, forgotten as the launch ends.
#include "devtools/Console.h"
#include "platform/core/StartupHooks.h"

namespace Brimel {

namespace {

void ForgetDevtoolsLaunch() {
  Console::ForgetLaunch();
}

}  // namespace

}  // namespace Brimel

ENGINE_STARTUP_HOOK(LaunchEnd, Brimel::ForgetDevtoolsLaunch);
