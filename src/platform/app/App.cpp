#include "platform/app/App.h"

#include <SDL.h>
#include "GlApi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/FrameLoop.h"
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
#include "platform/render/gl/GlContext.h"
#include "platform/sdk/DesktopAdNetwork.h"
#include "platform/sdk/DesktopServices.h"
#include "platform/sdk/DeviceInfo.h"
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

AppOptions& StoredOptions() {
  static AppOptions options;
  return options;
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

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  bool Open(const AppOptions& o) {
    GlContext::RequestAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampled edges where the driver offers them; without, a plain framebuffer.
    for (int samples = o.msaa.value_or(GlContext::DefaultSamples()); !context; samples = 0) {
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
      window = SDL_CreateWindow(
          "Ringfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | GlContext::WindowFlags());
      if (window) context = SDL_GL_CreateContext(window);
      if (context) break;
      if (samples == 0) {
        Log::Error("App: cannot open a window with {}: {}", GlContext::Description(), SDL_GetError());
        return false;
      }
      Log::Warning("App: no {}x multisampling here ({}); edges are not smoothed", samples, SDL_GetError());
      if (window) SDL_DestroyWindow(window);
      window = nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    Log::Info("App: GL {} on {}, {}x multisampling", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), samples);
    DeviceInfo::SetGraphicsMemorySize(GlContext::GraphicsMemoryMegabytes());
    return true;
  }
  void Size(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }
  // Drawable pixels per window unit: mouse positions come in window units, the game counts pixels
  // (1 on the desktop; the device pixel ratio in a browser).
  float PixelsPerUnit() const {
    int units = 0, unused = 0, pixels = 0;
    SDL_GetWindowSize(window, &units, &unused);
    SDL_GL_GetDrawableSize(window, &pixels, &unused);
    return units > 0 && pixels > 0 ? static_cast<float>(pixels) / static_cast<float>(units) : 1.0f;
  }

  // Asks swaps to wait for the display's vertical blank, every n-th one where the display is faster
  // than the cap; false when the driver refuses (the frame pacer's timer then keeps the pace alone).
  // An uncapped run swaps at once.
  bool UseVsync(int fps) {
    if (fps <= 0) {
      SDL_GL_SetSwapInterval(0);
      return false;
    }
    int interval = 1;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > fps)
      interval = std::max(1, static_cast<int>(std::lround(static_cast<double>(mode.refresh_rate) / fps)));
    const bool on = SDL_GL_SetSwapInterval(interval) == 0;
    Log::Info("App: at most {} frames a second, {}", fps,
              on ? "swaps asked to wait for the display" : "the driver has no vsync: a timer keeps the pace");
    return on;
  }
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }
};

// One run of the game from the first frame to the last: the engine with its systems, the renderer,
// the SDK stand-ins and the loop's state. The frame loop (FrameLoop) calls Step once a pass, in a loop
// of its own on the desktop or from the browser's frame callback, then Finish.
class AppRun final : public FrameLoop::Run {
 public:
  AppRun(AppOptions& runOptions, std::unique_ptr<Window> runWindow)
      : options(runOptions), window(std::move(runWindow)), fixedClock(options.fixedDt) {}

  // Builds the engine and loads the first scene. A scene that does not load ends the run at its first
  // pass, and Finish reports the failure.
  void Start() {
    Clock& clock = options.fixedDt > 0 ? static_cast<Clock&>(fixedClock) : systemClock;

    // The phone SDKs' desktop stand-ins, chosen here for the run; each outlives the engine's scene.
    if (options.adFillRate) adSettings.fillRate = *options.adFillRate;
    if (options.adLoadDelay) adSettings.loadDelay = *options.adLoadDelay;
    if (options.adInterstitialCap) adSettings.interstitialCap = *options.adInterstitialCap;
    adNetwork = std::make_unique<DesktopAdNetwork>(adSettings);
    adNetworkChoice.emplace(adNetwork.get());
    desktopServices.emplace();

    Engine::Options engineOptions;
    engineOptions.resources = options.resources;
    engineOptions.dataDir = options.dataDir;
    engineOptions.headless = options.headless;
    engine = std::make_unique<Engine>(engineOptions, clock);
    // The notification backend is chosen once, now that the data folder is known; it outlives the
    // quit, which schedules notifications.
    notifications = NotificationService::CreateForPlatform(NotificationService::ScheduleFile(),
                                                           engine->Resources().Root() + "/Icons");
    notificationsChoice.emplace(notifications.get());

    width = options.width;
    height = options.height;
    if (window) window->Size(width, height);
    renderer = CreateRenderer(options.headless, width, height);
    rendererChoice.emplace(renderer.get());
    engine->AddSystem(renderer.get());
    if (PhysicsWorld* physics = engine->GetSystem<PhysicsWorld>())
      physics->SetDebugDrawing(options.physicsDebug);

    StartupHooks::Run(StartupStage::BeforeSceneLoad);
    if (!engine->LoadScene("Scenes/" + options.scene)) exit = 1;
    StartupHooks::Run(StartupStage::AfterSceneLoad);

    pacer = std::make_unique<FramePacer>(pacingClock, options.fps);
    if (window) pacer->SetVsync(window->UseVsync(options.fps));
    running = exit == 0;
    // A run of a set number of frames or attempts is scripted (a screenshot, a benchmark, a bot's
    // levels): it ends the same whatever the desktop does with focus, instead of waiting for a window
    // nobody will come back to.
    scripted = options.frames >= 0 || options.levels > 0;
  }

  bool Step() override {
    if (!running) return false;
    // A paused window draws nothing: it sleeps until an event comes (a short timeout keeps a quit
    // request from elsewhere noticed) where the loop may wait.
    if (window && engine->IsPaused()) {
      SDL_Event event;
      if (FrameLoop::WaitsBetweenFrames() && SDL_WaitEventTimeout(&event, kPausedWaitMs)) Handle(event);
      while (running && SDL_PollEvent(&event)) Handle(event);
      if (QuitRequested()) running = false;
      if (!engine->IsPaused()) pacer->SetCap(options.fps);
      return running;
    }
    // Where the display calls the frames (the browser's frame callback, at its own rate), one that
    // comes sooner than the cap allows is let pass: its events wait for the next frame drawn.
    if (window && !FrameLoop::WaitsBetweenFrames() && !pacer->TakesDisplayFrame()) return true;
    const auto start = std::chrono::steady_clock::now();
    Input::BeginFrame();
    SDL_Event event;
    while (running && SDL_PollEvent(&event)) Handle(event);
    if (!running || QuitRequested()) return running = false;
    if (window && engine->IsPaused()) return true;
    if (options.fixedDt > 0) fixedClock.Tick();
    // A screenshot keeps the last frame; with no frame limit every frame may be the last.
    if (!options.screenshot.empty() && (options.frames < 0 || frame + 1 == options.frames))
      renderer->CaptureNextFrame();
    engine->Frame();
    if (window) SDL_GL_SwapWindow(window->window);
    stats.FirstFrameShown();
    Milestones::FrameShown();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stats.FrameDone(seconds, renderer->DrawCallsLastFrame());
    ++frame;
    if (options.frames >= 0 && frame >= options.frames) running = false;
    if (QuitRequested()) running = false;
    if (!running) return false;
    if (FrameLoop::WaitsBetweenFrames()) WaitForNextFrame(start);
    return true;
  }

  int Finish() override {
    if (!options.screenshot.empty() && !renderer->WriteScreenshot(options.screenshot)) exit = 1;
    engine->Shutdown();
    notificationsChoice.reset();
    notifications.reset();
    if (options.stats) std::printf("%s\n", stats.Summary(!renderer->IsNull()).c_str());
    std::fflush(stdout);
    engine->RemoveSystem(renderer.get());
    // The quit request belongs to the launch, which the engine's end forgets: its exit code first.
    exit = std::max(exit, Application::ExitCode());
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
    return exit;
  }

 private:
  void Handle(const SDL_Event& event) {
    // A scripted run ignores focus; the desktop pauses on focus lost or minimised, the browser on a
    // hidden page (FrameLoop says which events those are).
    if (event.type == SDL_QUIT) {
      running = false;
    } else if (event.type == SDL_WINDOWEVENT) {
      // The window that takes focus gets the releases: nothing held here stays held, even in a
      // scripted run that plays on.
      if (FrameLoop::IsPauseEvent(event.window.event)) Input::LiftAll();
      if (!scripted && FrameLoop::IsPauseEvent(event.window.event)) {
        if (!engine->IsPaused()) Log::Info("App: paused ({})", FrameLoop::PauseReason());
        engine->SetPaused(true);
      } else if (!scripted && FrameLoop::IsResumeEvent(event.window.event)) {
        if (engine->IsPaused()) Log::Info("App: resumed");
        engine->SetPaused(false);
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window) {
        window->Size(width, height);
        renderer->Resize(width, height);
      }
    } else if (const float scale = window ? window->PixelsPerUnit() : 1.0f; scale != 1.0f) {
      Input::HandleEvent(InPixels(event, scale), width, height);
    } else {
      Input::HandleEvent(event, width, height);
    }
  }

  // A mouse event with its position in drawable pixels.
  static SDL_Event InPixels(SDL_Event event, float scale) {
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

  void WaitForNextFrame(std::chrono::steady_clock::time_point start) {
    if (window) {
      // A fixed-step window run still shows its frames at the cap; transfers in flight get the
      // frame's time first.
      if (WebTransport* transport = ServiceIfAny<WebTransport>(); transport && options.fixedDt > 0)
        transport->WaitForActivity(static_cast<int>(options.fixedDt * 1000.0));
      if (const double wait = pacer->SecondsUntilNextFrame(); wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    } else if (!scripted) {
      // A headless run without a frame count is someone playing without a screen: keep real time
      // instead of spinning through frames as fast as the machine allows.
      std::this_thread::sleep_until(start + std::chrono::duration<double>(options.fixedDt));
    } else if (options.fixedDt > 0) {
      // A fixed-step run spins through its frames; transfers in flight get up to a frame's time to
      // move on, so a download spans about as many frames as it would at real speed.
      if (WebTransport* transport = ServiceIfAny<WebTransport>())
        transport->WaitForActivity(static_cast<int>(options.fixedDt * 1000.0));
    }
  }

  AppOptions& options;
  std::unique_ptr<Window> window;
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

const AppOptions& App::Options() {
  return StoredOptions();
}
AppOptions& App::MutableOptions() {
  return StoredOptions();
}

int App::Main(int argc, char** argv) {
  QuitSignals::Install();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  AppOptions& options = StoredOptions();
  int exitCode = 0;
  if (!ParseAppOptions(argc, argv, options, exitCode)) return exitCode;
  Milestones::SetEnabled(options.stats);

  if (!options.headless && !GlContext::DisplayAvailable()) {
    std::printf("ringfall: no display found, running headless\n");
    std::fflush(stdout);
    options.headless = true;
  }
  if (options.headless && options.fixedDt <= 0) options.fixedDt = 1.0 / 60.0;

  if (SDL_Init(options.headless ? (SDL_INIT_EVENTS | SDL_INIT_TIMER)
                                : (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER)) != 0) {
    std::fprintf(stderr, "ringfall: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }

  std::unique_ptr<Window> window;
  if (!options.headless) {
    window = std::make_unique<Window>();
    if (!window->Open(options)) {
      std::printf("ringfall: the window could not open, running headless\n");
      window.reset();
      options.headless = true;
      if (options.fixedDt <= 0) options.fixedDt = 1.0 / 60.0;
    }
  }

  auto run = std::make_unique<AppRun>(options, std::move(window));
  run->Start();
  return FrameLoop::Drive(std::move(run));
}

}  // namespace engine
