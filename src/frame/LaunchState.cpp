// The frame's part of a launch: the core asset and every single-instance configuration asset (each
// taken from the resource store on first use) and what was learnt about the vibrator, forgotten as the
// launch ends.
#include "frame/Core.h"
#include "frame/StaticConfigBase.h"
#include "frame/Vibration.h"
#include "platform/core/StartupHooks.h"

namespace Brimel {

namespace {

void ForgetFrameLaunch() {
  Core::ForgetInstance();
  StaticConfigBase::ForgetAllInstances();
  Vibration::ForgetLaunch();
}

}  // namespace

}  // namespace Brimel

ENGINE_STARTUP_HOOK(LaunchEnd, Brimel::ForgetFrameLaunch);
