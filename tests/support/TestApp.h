// TestApp: a headless engine on a manual clock for tests. It makes a fresh data folder, loads the real
// resources (or a fixture folder), steps frames and seconds, and reads the scene.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {
class DesktopServices;
}

namespace testing_support {

// The resource folders tests use.
std::string RealResources();
std::string Fixture(const std::string& name);  // tests/fixtures/<name>

class TestApp {
 public:
  struct Options {
    std::string resources;  // empty: the real resources
    std::string dataDir;    // empty: a fresh temporary folder, removed at the end
    bool keepDataDir = false;
  };
  TestApp();
  explicit TestApp(const Options& options);
  ~TestApp();

  // Runs frames of `dt` seconds each.
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Runs frames of `dt` until `seconds` of real time have passed.
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

  engine::Engine& GetEngine() { return *engine; }
  engine::Scene& GetScene() { return engine->GetScene(); }
  engine::ResourceStore& Resources() { return engine->Resources(); }
  engine::ManualClock& GetClock() { return clock; }
  const std::string& DataDir() const { return dataDir; }

  // The object at a path of names from a root object ("Game/Canvas/State_Main/Play"), or nullptr.
  engine::GameObject* Find(const std::string& path) const;

  // Ends this engine as a quit would (OnApplicationQuit, preferences saved) and starts a new one on the
  // same data folder: a restart of the app.
  void Restart();

 private:
  static constexpr uint32_t kLaunchSeed = 20270103;
  void Boot();
  Options options;
  std::string dataDir;
  engine::ManualClock clock;
  // The desktop stand-ins for the SDKs a test did not fake; they outlive each engine, as on a phone.
  std::unique_ptr<engine::DesktopServices> desktop;
  std::unique_ptr<engine::Engine> engine;
};

// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix = "ringfall-test");
void RemoveDir(const std::string& path);

}  // namespace testing_support
