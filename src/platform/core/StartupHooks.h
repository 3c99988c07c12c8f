// Start-up hooks: functions run once per launch, before or after the first scene loads (service
// objects that must exist before the game object, for example). Register them from a .cpp with
// ENGINE_STARTUP_HOOK; the app runs each stage once.
#pragma once

#include <functional>

#include "platform/reflect/TypeInfo.h"  // ENGINE_CONCAT

namespace engine {

enum class StartupStage { BeforeSceneLoad, AfterSceneLoad };

class StartupHooks {
 public:
  static void Register(StartupStage stage, const char* name, std::function<void()> hook);
  // Runs the hooks of a stage in registration order; a stage runs at most once per launch.
  static void Run(StartupStage stage);
  static void ResetForTests();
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
