// The engine layer's part of a launch: what the options of the app, the input, the screen, the listener
// volume, the start-up milestones and the quit request, and the URL opener and reachability probe a launch
// may install hold for it, forgotten as it ends (the app takes its exit code before).
#include "platform/app/App.h"
#include "platform/app/Application.h"
#include "platform/app/Milestones.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/StartupHooks.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace engine {

namespace {

void ForgetEngineLaunch() {
  App::MutableOptions() = AppOptions{};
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
