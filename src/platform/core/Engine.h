// Engine: the running engine of one launch: the live scene, time, the resource store, the preference
// store and the systems (rendering, physics, UI, audio) that plug into the frame. One frame:
//   time -> start pending -> fixed steps (physics) -> UI events -> Update -> frame/time routines ->
//   LateUpdate -> render -> end-of-frame routines -> deferred destruction -> end of frame.
// The app drives it from the window loop; tests drive it from the harness with a manual clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

class ResourceStore;
class PreferenceStore;

// A subsystem's hooks into the frame. Every hook is optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep(float) {}  // after the components' FixedUpdate of each fixed step
  virtual void UiEvents() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void OnPause(bool) {}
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

  static Engine* Current();

  void Frame();
  // App focus: OnApplicationPause to every live component, and the preference store is saved on pause.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }
  // OnApplicationQuit, then everything is saved. Called once, when the loop ends.
  void Shutdown();

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  Scene& GetScene() { return scene; }
  ResourceStore& Resources() { return *resources; }
  PreferenceStore& Preferences() { return *preferences; }
  Clock& GetClock() { return clock; }
  const Options& GetOptions() const { return options; }
  bool IsHeadless() const { return options.headless; }

  // Loads a scene resource: every child of the template's root becomes a root object of the live
  // scene with its exact name. Returns false when the resource is missing.
  bool LoadScene(const std::string& path);

 private:
  Options options;
  Clock& clock;
  std::unique_ptr<ResourceStore> resources;
  std::unique_ptr<PreferenceStore> preferences;
  Scene scene{true};
  std::vector<EngineSystem*> systems;
  bool paused = false;
  bool shutDown = false;
};

}  // namespace engine
