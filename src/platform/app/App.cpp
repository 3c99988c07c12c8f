#include "platform/app/App.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "platform/app/AppRun.h"
#include "platform/app/AppWindow.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Milestones.h"
#include "platform/app/QuitSignals.h"
#include "platform/render/gl/GlContext.h"

namespace engine {

namespace {

// A run without a window steps time by a sixtieth of a second unless --fixed-dt says otherwise.
constexpr double kHeadlessFixedDt = 1.0 / 60.0;

AppOptions& StoredOptions() {
  static AppOptions options;
  return options;
}

// Quit signals end the run through the loop, which saves; SDL is not to catch them for itself.
void CatchQuitSignals() {
  QuitSignals::Install();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void GiveHeadlessRunsAFixedStep(AppOptions& options) {
  if (options.headless && options.fixedDt <= 0) options.fixedDt = kHeadlessFixedDt;
}

// A window run on a machine with no display runs headless, and says so in one line.
void ChooseWindowOrHeadless(AppOptions& options) {
  if (!options.headless && !GlContext::DisplayAvailable()) {
    std::printf("ringfall: no display found, running headless\n");
    std::fflush(stdout);
    options.headless = true;
  }
  GiveHeadlessRunsAFixedStep(options);
}

// SDL's events and timers, and its video where a window opens (sound is the engine's own).
bool StartSdl(const AppOptions& options) {
  if (SDL_Init(options.headless ? (SDL_INIT_EVENTS | SDL_INIT_TIMER)
                                : (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER)) != 0) {
    std::fprintf(stderr, "ringfall: SDL could not start: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

// The window of a window run; one that cannot open leaves the run headless, said in one line.
std::unique_ptr<AppWindow> OpenWindow(AppOptions& options) {
  if (options.headless) return nullptr;
  auto window = std::make_unique<AppWindow>();
  if (window->Open(options)) return window;
  std::printf("ringfall: the window could not open, running headless\n");
  window.reset();
  options.headless = true;
  GiveHeadlessRunsAFixedStep(options);
  return nullptr;
}

}  // namespace

const AppOptions& App::Options() {
  return StoredOptions();
}
AppOptions& App::MutableOptions() {
  return StoredOptions();
}

int App::Main(int argc, char** argv) {
  CatchQuitSignals();
  AppOptions& options = StoredOptions();
  int exitCode = 0;
  if (!ParseAppOptions(argc, argv, options, exitCode)) return exitCode;
  Milestones::SetEnabled(options.stats);
  ChooseWindowOrHeadless(options);
  if (!StartSdl(options)) return 1;
  std::unique_ptr<AppWindow> window = OpenWindow(options);
  Milestones::Now("window open");
  std::unique_ptr<FrameLoop::Run> run = StartAppRun(options, std::move(window));
  Milestones::Now("engine started");
  return FrameLoop::Drive(std::move(run));
}

}  // namespace engine
