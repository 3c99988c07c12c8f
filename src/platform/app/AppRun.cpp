#include "platform/app/AppRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/FramePacer.h"
#include "platform/app/FrameStats.h"
#include "platform/app/Milestones.h"
#include "platform/app/QuitSignals.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/core/StartupHooks.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/WebTransport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/DesktopAdNetwork.h"
#include "platform/sdk/DesktopServices.h"
#include "platform/sdk/Notifications.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

namespace {

// How long a paused window sleeps at most waiting for an event.
constexpr int kPausedWaitMs = 250;

// The game asked to quit, or a quit signal came (logged once).
bool QuitRequested() {
  if (const int signal = QuitSignals::Received()) {
    static bool logged = false;
    if (!logged) Log::Info("App: quitting on signal {} ({})", signal, strsignal(signal));
    logged = true;
    return true;
  }
  return Application::IsQuitRequested();
}

// Advances by a fixed step every frame, so a run is exactly repeatable.
class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(double s) : step(s) {}
  double Now() override { return now; }
  void Tick() { now += step; }

 private:
  double step;
  double now = 0;
};

// A mouse event with its position in drawable pixels.
SDL_Event InPixels(SDL_Event event, float scale) {
  const auto pixels = [scale](Sint32 units) {
    return static_cast<Sint32>(static_cast<float>(units) * scale);
  };
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    event.button.x = pixels(event.button.x);
    event.button.y = pixels(event.button.y);
  } else if (event.type == SDL_MOUSEMOTION) {
    event.motion.x = pixels(event.motion.x);
    event.motion.y = pixels(event.motion.y);
  }
  return event;
}

// The engine with its systems, the renderer, the SDK stand-ins and the loop's state. The frame loop
// calls Step once a pass, in a loop of its own on the desktop or from the browser's frame callback,
// then Finish.
class AppRun final : public FrameLoop::Run {
 public:
  AppRun(AppOptions& runOptions, std::unique_ptr<AppWindow> runWindow)
      : options(runOptions), window(std::move(runWindow)), fixedClock(options.fixedDt) {}

  // The services the engine stands on, the engine, its first scene, then the pace of the frames.
  void Start() {
    ChooseStandIns();
    StartEngine();
    StartRenderer();
    LoadFirstScene();
    StartPacing();
  }

  // One pass: the events, then (unless paused) a frame, then the wait for the next one.
  bool Step() override {
    if (!running) return false;
    if (window && engine->IsPaused()) return WaitWhilePaused();
    // Where the display calls the frames (the browser's frame callback, at its own rate), one that
    // comes sooner than the cap allows is let pass: its events wait for the next frame drawn.
    if (window && !FrameLoop::WaitsBetweenFrames() && !pacer->TakesDisplayFrame()) return true;
    const auto start = std::chrono::steady_clock::now();
    if (!PumpEvents()) return false;
    if (window && engine->IsPaused()) return true;
    DrawFrame(start);
    if (ReachedTheEnd()) return false;
    if (FrameLoop::WaitsBetweenFrames()) WaitForNextFrame(start);
    return true;
  }

  // The end: the screenshot, the engine's own end, the stats, the exit code, then the backends close.
  int Finish() override {
    WriteScreenshot();
    ShutDownEngine();
    PrintStats();
    engine->RemoveSystem(renderer.get());
    // The quit request belongs to the launch, which the engine's end forgets: its exit code first.
    exit = std::max(exit, Application::ExitCode());
    CloseBackends();
    return exit;
  }

 private:
  // The phone SDKs' desktop stand-ins, chosen here for the run; each outlives the engine's scene.
  void ChooseStandIns() {
    if (options.adFillRate) adSettings.fillRate = *options.adFillRate;
    if (options.adLoadDelay) adSettings.loadDelay = *options.adLoadDelay;
    if (options.adInterstitialCap) adSettings.interstitialCap = *options.adInterstitialCap;
    adNetwork = std::make_unique<DesktopAdNetwork>(adSettings);
    adNetworkChoice.emplace(adNetwork.get());
    desktopServices.emplace();
  }

  // The engine on the run's clock: the fixed step's, or the system's. The notification backend is
  // chosen once, now that the data folder is known; it outlives the quit, which schedules notifications.
  void StartEngine() {
    Clock& clock = options.fixedDt > 0 ? static_cast<Clock&>(fixedClock) : systemClock;
    Engine::Options engineOptions;
    engineOptions.resources = options.resources;
    engineOptions.dataDir = options.dataDir;
    engineOptions.headless = options.headless;
    engine = std::make_unique<Engine>(engineOptions, clock);
    notifications = NotificationService::CreateForPlatform(NotificationService::ScheduleFile(),
                                                           engine->Resources().Root() + "/Icons");
    notificationsChoice.emplace(notifications.get());
  }

  // The GL renderer at the window's drawable size, or the null renderer of a headless run.
  void StartRenderer() {
    width = options.width;
    height = options.height;
    if (window) window->Size(width, height);
    renderer = CreateRenderer(options.headless, width, height);
    rendererChoice.emplace(renderer.get());
    engine->AddSystem(renderer.get());
    if (PhysicsWorld* physics = engine->GetSystem<PhysicsWorld>())
      physics->SetDebugDrawing(options.physicsDebug);
  }

  void LoadFirstScene() {
    StartupHooks::Run(StartupStage::BeforeSceneLoad);
    if (!engine->LoadScene("Scenes/" + options.scene)) exit = 1;
    StartupHooks::Run(StartupStage::AfterSceneLoad);
  }

  // The pacer counts from the first frame, after the scene has loaded.
  void StartPacing() {
    pacer = std::make_unique<FramePacer>(pacingClock, options.fps);
    if (window) pacer->SetVsync(window->UseVsync(options.fps));
    running = exit == 0;
    // A run of a set number of frames or attempts is scripted (a screenshot, a benchmark, a bot's
    // levels): it ends the same whatever the desktop does with focus, instead of waiting for a window
    // nobody will come back to.
    scripted = options.frames >= 0 || options.levels > 0;
  }

  // A paused window draws nothing: it sleeps until an event comes (a short timeout keeps a quit
  // request from elsewhere noticed) where the loop may wait. Resuming paces the frames from now.
  bool WaitWhilePaused() {
    SDL_Event event;
    if (FrameLoop::WaitsBetweenFrames() && SDL_WaitEventTimeout(&event, kPausedWaitMs)) Handle(event);
    while (running && SDL_PollEvent(&event)) Handle(event);
    if (QuitRequested()) running = false;
    if (!engine->IsPaused()) pacer->SetCap(options.fps);
    return running;
  }

  // The frame's input, focus and quit events; false once they end the run.
  bool PumpEvents() {
    Input::BeginFrame();
    SDL_Event event;
    while (running && SDL_PollEvent(&event)) Handle(event);
    if (!running || QuitRequested()) return running = false;
    return true;
  }

  void Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
      running = false;
    } else if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(event.window.event);
    } else if (const float scale = window ? window->PixelsPerUnit() : 1.0f; scale != 1.0f) {
      Input::HandleEvent(InPixels(event, scale), width, height);
    } else {
      Input::HandleEvent(event, width, height);
    }
  }

  // A scripted run ignores focus; the desktop pauses on focus lost or minimised, the browser on a
  // hidden page (FrameLoop says which events those are).
  void HandleWindowEvent(int what) {
    // The window that takes focus gets the releases: nothing held here stays held, even in a scripted
    // run that plays on.
    if (FrameLoop::IsPauseEvent(what)) Input::LiftAll();
    if (!scripted && FrameLoop::IsPauseEvent(what)) {
      if (!engine->IsPaused()) Log::Info("App: paused ({})", FrameLoop::PauseReason());
      engine->SetPaused(true);
    } else if (!scripted && FrameLoop::IsResumeEvent(what)) {
      if (engine->IsPaused()) Log::Info("App: resumed");
      engine->SetPaused(false);
    } else if (what == SDL_WINDOWEVENT_SIZE_CHANGED && window) {
      window->Size(width, height);
      renderer->Resize(width, height);
    }
  }

  // The fixed step advances time, the engine runs its frame, the window shows it, the stats count it.
  void DrawFrame(std::chrono::steady_clock::time_point start) {
    if (options.fixedDt > 0) fixedClock.Tick();
    // A screenshot keeps the last frame; with no frame limit every frame may be the last.
    if (!options.screenshot.empty() && (options.frames < 0 || frame + 1 == options.frames))
      renderer->CaptureNextFrame();
    engine->Frame();
    if (window) window->Swap();
    stats.FirstFrameShown();
    Milestones::FrameShown();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stats.FrameDone(seconds, renderer->DrawCallsLastFrame());
    ++frame;
  }

  // The frame limit, the game's quit or a quit signal ends the run.
  bool ReachedTheEnd() {
    if (options.frames >= 0 && frame >= options.frames) running = false;
    if (QuitRequested()) running = false;
    return !running;
  }

  void WaitForNextFrame(std::chrono::steady_clock::time_point start) {
    if (window) {
      // A fixed-step window run still shows its frames at the cap; transfers in flight get the
      // frame's time first.
      if (options.fixedDt > 0) LetTransfersMove();
      if (const double wait = pacer->SecondsUntilNextFrame(); wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    } else if (!scripted) {
      // A headless run without a frame count is someone playing without a screen: keep real time
      // instead of spinning through frames as fast as the machine allows.
      std::this_thread::sleep_until(start + std::chrono::duration<double>(options.fixedDt));
    } else if (options.fixedDt > 0) {
      // A fixed-step run spins through its frames; transfers in flight get up to a frame's time to
      // move on, so a download spans about as many frames as it would at real speed.
      LetTransfersMove();
    }
  }

  // Transfers in flight get up to one fixed step to move on.
  void LetTransfersMove() {
    if (WebTransport* transport = ServiceIfAny<WebTransport>())
      transport->WaitForActivity(static_cast<int>(options.fixedDt * 1000.0));
  }

  void WriteScreenshot() {
    if (!options.screenshot.empty() && !renderer->WriteScreenshot(options.screenshot)) exit = 1;
  }

  void ShutDownEngine() {
    engine->Shutdown();
    notificationsChoice.reset();
    notifications.reset();
  }

  void PrintStats() {
    if (options.stats) std::printf("%s\n", stats.Summary(!renderer->IsNull()).c_str());
    std::fflush(stdout);
  }

  void CloseBackends() {
    rendererChoice.reset();
    pacer.reset();
    renderer.reset();
    engine.reset();
#if defined(__SANITIZE_ADDRESS__)
    // Check for leaks now, while the GL driver is still loaded: after it is unloaded its allocations
    // can no longer be told apart (and suppressed) by the sanitizer.
    __lsan_do_leak_check();
#endif
    window.reset();
    SDL_Quit();
  }

  AppOptions& options;
  std::unique_ptr<AppWindow> window;
  SystemClock systemClock;
  FixedStepClock fixedClock;
  DesktopAdNetwork::Settings adSettings;
  // The stand-ins stay chosen until the run object goes, after the window and SDL have closed.
  std::unique_ptr<DesktopAdNetwork> adNetwork;
  std::optional<ServiceChoice<AdNetwork>> adNetworkChoice;
  std::optional<DesktopServices> desktopServices;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<NotificationService> notifications;
  std::optional<ServiceChoice<NotificationService>> notificationsChoice;
  std::unique_ptr<Renderer> renderer;
  std::optional<ServiceChoice<Renderer>> rendererChoice;
  FrameStats stats;
  SystemClock pacingClock;
  std::unique_ptr<FramePacer> pacer;
  int width = 0, height = 0;
  int exit = 0;
  bool running = false;
  bool scripted = false;
  long frame = 0;
};

}  // namespace

std::unique_ptr<FrameLoop::Run> StartAppRun(AppOptions& options, std::unique_ptr<AppWindow> window) {
  auto run = std::make_unique<AppRun>(options, std::move(window));
  run->Start();
  return run;
}

}  // namespace engine
