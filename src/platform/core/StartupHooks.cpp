/*
 * Keeps one process-wide list of hooks and runs those of a stage on request, with a flag per stage
 * that blocks a repeat until LaunchEnd clears all three.
 */
#include "platform/core/StartupHooks.h"

#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace engine {

namespace {

struct Hook {
  StartupStage stage;
  std::string name;
  std::function<void()> run;
};

struct Hooks {
  std::vector<Hook> hooks;
  bool ran[3] = {false, false, false};
};

// Made on first use, because registrars in other .cpp files may run before this file's statics
// would exist.
Hooks& GetHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

void StartupHooks::Register(StartupStage stage, const char* name, std::function<void()> hook) {
  GetHooks().hooks.push_back({stage, name, std::move(hook)});
}

void StartupHooks::Run(StartupStage stage) {
  Hooks& hooks = GetHooks();
  bool& ran = hooks.ran[static_cast<int>(stage)];
  if (ran) return;
  // Set before the hooks run, so one that asks for its own stage again returns at once.
  ran = true;
  for (size_t i = 0; i < hooks.hooks.size(); ++i)
    if (hooks.hooks[i].stage == stage) hooks.hooks[i].run();
  if (stage == StartupStage::LaunchEnd)
    for (bool& stageRan : hooks.ran) stageRan = false;
}

}  // namespace engine
