#include "support/TestApp.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/App.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/sdk/DesktopServices.h"

namespace testing_support {

std::string RealResources() {
  return RINGFALL_SOURCE_RESOURCES;
}
std::string Fixture(const std::string& name) {
  return std::string(RINGFALL_TEST_FIXTURES) + "/" + name;
}

std::string MakeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the generated name over the X's, so it needs the string's own buffer, which
  // afterwards holds the folder's real path.
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void RemoveDir(const std::string& path) {
  // With an error code the removal doesn't throw, which matters because the destructor calls this.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

TestApp::TestApp() : TestApp(Options{}) {}

TestApp::TestApp(const Options& o) : options(o) {
  dataDir = options.dataDir.empty() ? MakeTempDir() : options.dataDir;
  // A test app is a process of its own, started with no options (a restart keeps what the test set).
  engine::App::MutableOptions() = engine::AppOptions{};
  desktop = std::make_unique<engine::DesktopServices>();
  Boot();
}

void TestApp::Boot() {
  engine::Engine::Options engineOptions;
  engineOptions.resources = options.resources.empty() ? RealResources() : options.resources;
  engineOptions.dataDir = dataDir;
  engineOptions.headless = true;
  // Each engine is a launch of its own: the end of the one before forgot what it owned (its start-up
  // hooks ran, the input, the game's records), also when tests share a process.
  engine = std::make_unique<engine::Engine>(engineOptions, clock);
  // Every launch under test draws the same numbers from the engine's generator (debris, bursts, gem
  // packs, reward rolls), so no test passes or fails by luck; a test that wants others seeds its own.
  engine::Random::InitState(kLaunchSeed);
}

TestApp::~TestApp() {
  engine.reset();
  desktop.reset();
  if (options.dataDir.empty() && !options.keepDataDir) RemoveDir(dataDir);
}

void TestApp::Restart() {
  // The old engine must be gone before Boot: make_unique would otherwise build the new one while
  // the old still ran.
  engine.reset();
  Boot();
}

void TestApp::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    clock.Advance(dt);
    engine->Frame();
    // Input given between steps belongs to the next frame; its "this frame" edges end here.
    engine::Input::BeginFrame();
  }
}

void TestApp::StepSeconds(float seconds, float dt) {
  // The microsecond of slack keeps a rounding error in the summed frame times from costing an
  // extra frame.
  const double end = engine::Time::RealtimeSinceStartup() + seconds - 1e-6;
  while (engine::Time::RealtimeSinceStartup() < end) Step(1, dt);
}

engine::GameObject* TestApp::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (engine::Transform* root : engine->GetScene().Roots()) {
    if (root->gameObject->name != rootName) continue;
    if (slash == std::string::npos) return root->gameObject;
    // A miss goes on to the next root, since several roots may share a name. "Game/Canvas/Play"
    // looks for "Canvas/Play" under each root named "Game".
    if (engine::Transform* t = root->Find(path.substr(slash + 1))) return t->gameObject;
  }
  return nullptr;
}

}  // namespace testing_support
