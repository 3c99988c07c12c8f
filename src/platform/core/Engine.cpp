#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Routine.h"
#include "platform/core/Services.h"
#include "platform/core/StartupHooks.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"

namespace engine {

namespace {

struct RegisteredSystem {
  int order;
  const char* name;
  EngineSystemFactory factory;
};

// The list is a function-local static, so registrars running during static initialisation find it
// constructed whichever source file is initialised first.
std::vector<RegisteredSystem>& RegisteredSystems() {
  static std::vector<RegisteredSystem> systems;
  return systems;
}

}  // namespace

EngineSystemRegistrar::EngineSystemRegistrar(int order, const char* name, EngineSystemFactory factory) {
  RegisteredSystems().push_back({order, name, factory});
}

Engine::Engine(const Options& engineOptions, Clock& engineClock)
    : options(engineOptions), clock(engineClock) {
  Services& services = Services::Get();
  previous = {services.engine, services.resources, services.preferences};
  services.engine = this;
  const std::vector<std::string> folderProblems = Paths::Configure(options.dataDir);
  Log::OpenFile(Paths::LogFile());
  for (const std::string& problem : folderProblems) Log::Error("{}", problem);
  if (const int stale = Files::RemoveStaleTemporaries(Paths::DataRoot()))
    Log::Info("Engine: removed {} temporary file(s) left by a save that was cut off", stale);
  resources = std::make_unique<ResourceStore>(options.resources.empty() ? RINGFALL_DEFAULT_RESOURCES
                                                                        : options.resources);
  Services::Get().resources = resources.get();
  preferences = std::make_unique<PreferenceStore>(Paths::PreferencesFile());
  Services::Get().preferences = preferences.get();
  Time::Reset(clock);
  std::vector<RegisteredSystem> registered = RegisteredSystems();
  std::stable_sort(registered.begin(), registered.end(),
                   [](const RegisteredSystem& a, const RegisteredSystem& b) { return a.order < b.order; });
  for (const RegisteredSystem& r : registered) {
    if (std::unique_ptr<EngineSystem> system = r.factory(*this)) {
      systems.push_back(system.get());
      ownedSystems.push_back(std::move(system));
    }
  }
}

Engine::~Engine() {
  Shutdown();
  scene.DestroyAll();
  RoutineScheduler::Get().Clear();
  // Systems go in reverse order of creation, after the scene that used them.
  while (!ownedSystems.empty()) {
    RemoveSystem(ownedSystems.back().get());
    ownedSystems.pop_back();
  }
  // The launch ends with its engine: each floor forgets what the launch owned, so the next engine in
  // this process starts on what a new process would.
  StartupHooks::Run(StartupStage::LaunchEnd);
  Services& services = Services::Get();
  if (services.preferences == preferences.get()) services.preferences = previous.preferences;
  preferences.reset();
  if (services.resources == resources.get()) services.resources = previous.resources;
  resources.reset();
  Log::OpenFile({});
  if (services.engine == this) services.engine = previous.engine;
}

// The caller keeps ownership and must remove the system before freeing it. Hooks must not add or
// remove systems, since the frame loops iterate this vector directly.
void Engine::AddSystem(EngineSystem* system) {
  systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

void Engine::Frame() {
  Time::Advance(clock);
  for (EngineSystem* s : systems) s->BeginFrame();
  scene.StartPending();

  Time::State& time = Time::Current();
  // Fixed steps catch up with game time, a few at most; inside them DeltaTime is the fixed step.
  int steps = 0;
  // With a step of 0.02, fixedTime 1.00 and gameTime 1.05, steps run to 1.02 and 1.04 and the
  // remaining 0.01 waits for a later frame. The 1e-9 keeps rounding from delaying a step that is
  // due.
  while (time.fixedTime + time.fixedDeltaTime <= time.gameTime + 1e-9) {
    if (steps++ == time.maximumFixedSteps) {
      // A slow frame: the steps it could not afford are dropped rather than owed to the next frame.
      const double behind = std::floor((time.gameTime + 1e-9 - time.fixedTime) / time.fixedDeltaTime);
      // Whole steps are skipped and the fraction is kept: fixedTime 1.06, gameTime 1.15 and step
      // 0.02 give 4 steps, so fixedTime becomes 1.14.
      time.fixedTime += behind * time.fixedDeltaTime;
      break;
    }
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedStep = true;
    scene.FixedUpdate();
    for (EngineSystem* s : systems) s->FixedStep(time.fixedDeltaTime);
    time.inFixedStep = false;
  }

  for (EngineSystem* s : systems) s->UiEvents();
  scene.Update();
  RoutineScheduler::Get().ResumeFrameAndTime();
  scene.LateUpdate();
  for (EngineSystem* s : systems) s->Render();
  RoutineScheduler::Get().ResumeEndOfFrame();
  scene.FlushDestroyed(Time::TimeSinceStart());
  for (EngineSystem* s : systems) s->EndFrame();
}

void Engine::SetPaused(bool value) {
  if (paused == value) return;
  paused = value;
  // What is held now is released while the app is away, where it cannot hear it.
  if (value) Input::LiftAll();
  scene.SendApplicationPause(value);
  for (EngineSystem* s : systems) s->OnPause(value);
  if (value) preferences->Save();
}

void Engine::Shutdown() {
  if (shutDown) return;
  // Set before the callbacks, so a quit handler that calls Shutdown again returns at once, as does
  // the destructor after an explicit call.
  shutDown = true;
  scene.SendApplicationQuit();
  preferences->Save();
  Log::Flush();
}

bool Engine::LoadScene(const std::string& path) {
  auto prefab = resources->Load<Prefab>(path);
  if (!prefab) {
    Log::Error("Engine: the scene '{}' does not exist", path);
    return false;
  }
  // The whole scene is cloned in one go, so references between its root objects (a canvas to its
  // camera) point at the clones; then the root objects leave their container.
  GameObject* container = Instantiate(prefab->Root());
  if (!container) return false;
  const std::vector<Transform*> roots(container->transform->Children().begin(),
                                      container->transform->Children().end());
  for (Transform* root : roots) root->SetParent(nullptr, false);
  DestroyImmediate(container);
  return true;
}

}  // namespace engine
