// Start-up hooks: functions run once per launch, before or after the first scene loads (service
// objects that must exist before the game object, for example), and the teardown stage, LaunchEnd, run
// by the engine as it ends: there each floor forgets what a launch owns (its static classes' records),
// so that a second launch in the same process (a test's restart, the next test) starts as a new
// process would. Register them from a .cpp with ENGINE_STARTUP_HOOK; each stage runs once a launch.
#pragma once

#include <functional>

#include "platform/reflect/TypeInfo.h"  // ENGINE_CONCAT

namespace engine {

enum class StartupStage { BeforeSceneLoad, AfterSceneLoad, LaunchEnd };

class StartupHooks {
 public:
  static void Register(StartupStage stage, const char* name, std::function<void()> hook);
  // Runs the hooks of a stage in registration order; a stage runs at most once per launch. Running
  // LaunchEnd ends the launch: every stage may run again in the next.
  static void Run(StartupStage stage);
};

struct StartupHookRegistrar {
  StartupHookRegistrar(StartupStage stage, const char* name, void (*hook)()) {
    StartupHooks::Register(stage, name, hook);
  }
};

}  // namespace engine

#define ENGINE_STARTUP_HOOK(Stage, Function)                                            \
  static const ::engine::StartupHookRegistrar ENGINE_CONCAT(startupHook_, __COUNTER__)( \
      ::engine::StartupStage::Stage, #Function, &Function)
