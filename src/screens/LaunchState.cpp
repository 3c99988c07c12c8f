// The screens' part of a launch: the start-up actions registered for it and the loading popup's count,
// forgotten as the launch ends.
#include "platform/core/StartupHooks.h"
#include "screens/boot/KelGame.h"
#include "screens/boot/Popup_Loading.h"

namespace Kel {

namespace {

void ForgetScreensLaunch() {
  KelGame::actions.clear();
  Popup_Loading::ForgetLaunch();
}

}  // namespace

}  // namespace Kel

ENGINE_STARTUP_HOOK(LaunchEnd, Kel::ForgetScreensLaunch);
