// Engine: the running engine of one launch: the live scene, time, the resource store, the preference
// store and the systems (rendering, physics, UI, audio) that plug into the frame. One frame:
//   time -> outside sources (network) -> start pending -> fixed steps (physics) -> UI events -> Update ->
//   frame/time routines -> LateUpdate -> render -> end-of-frame routines -> deferred destruction -> end of
//   frame.
// The app drives it from the window loop; tests drive it from the harness with a manual clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"  // ENGINE_CONCAT

namespace engine {

class ResourceStore;
class PreferenceStore;

// A subsystem's hooks into the frame. Every hook is optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}      // after time advances, before anything else (polls outside sources)
  virtual void FixedStep(float) {}  // after the components' FixedUpdate of each fixed step
  virtual void UiEvents() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void OnPause(bool) {}
};

// Subsystems that every engine has (UI events, audio, web requests ...) register a factory once with
// ENGINE_SYSTEM; each Engine makes and owns one of each, in ascending `order`, so the app and the test
// harness get the same set without wiring them by hand.
using EngineSystemFactory = std::unique_ptr<EngineSystem> (*)(class Engine& engine);
struct EngineSystemRegistrar {
  EngineSystemRegistrar(int order, const char* name, EngineSystemFactory factory);
};

class Engine {
 public:
  struct Options {
    std::string resources;  // resource folder
    std::string dataDir;    // data root ("" = the platform's)
    bool headless = true;
  };

  Engine(const Options& options, Clock& clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void Frame();
  // App focus: OnApplicationPause to every live component, and the preference store is saved on pause.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }
  // OnApplicationQuit, then everything is saved. Called once, when the loop ends.
  void Shutdown();

  // Systems the engine does not own (the app's renderer).
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // The registered system of a type, if the engine has one.
  template <class T>
  T* GetSystem() const {
    for (const auto& s : ownedSystems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  Scene& GetScene() { return scene; }
  ResourceStore& Resources() { return *resources; }
  PreferenceStore& Preferences() { return *preferences; }
  Clock& GetClock() { return clock; }
  const Options& GetOptions() const { return options; }
  bool IsHeadless() const { return options.headless; }

  // Loads a scene resource: every child of the template's root becomes a root object of the live
  // scene with its exact name. Returns false when the resource is missing.
  [[nodiscard]] bool LoadScene(const std::string& path);

 private:
  Options options;
  Clock& clock;
  std::unique_ptr<ResourceStore> resources;
  std::unique_ptr<PreferenceStore> preferences;
  Scene scene{true};
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems;
  std::vector<EngineSystem*> systems;
  bool paused = false;
  bool shutDown = false;
  // What the launch had chosen before this engine ran (a tool's own store), put back when it ends.
  struct {
    Engine* engine;
    ResourceStore* resources;
    PreferenceStore* preferences;
  } previous{};
};

}  // namespace engine

#define ENGINE_SYSTEM(order, Factory)                                                                     \
  static const ::engine::EngineSystemRegistrar ENGINE_CONCAT(engineSystem_, __COUNTER__)(order, #Factory, \
                                                                                         &Factory)
