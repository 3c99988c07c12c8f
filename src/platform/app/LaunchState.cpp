// The engine layer's part of a launch: the input, the screen size, the listener volume, the start-up
// milestones, the quit request (the app takes its exit code before) and the URL opener and reachability
// probe a launch may install, forgotten as it ends. The app's options are the process's command line
// and stay.
#include "platform/app/Application.h"
#include "platform/app/Milestones.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/StartupHooks.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace engine {

namespace {

void ForgetEngineLaunch() {
  Input::Reset();
  Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
  Application::ResetQuitRequest();
  Application::SetUrlOpener({});
  Application::SetReachabilityProbe({});
  AudioListener::SetVolume(1);
  Milestones::ForgetLaunch();
}

}  // namespace

}  // namespace engine

ENGINE_STARTUP_HOOK(LaunchEnd, engine::ForgetEngineLaunch);
