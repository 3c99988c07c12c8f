// ringfall-cli: the project's tools (resource catalog, linter, configuration checker, content
// generators, level inspector), one subcommand each.
#include <iostream>

#include "Command.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Services.h"
#include "platform/sdk/DesktopServices.h"
#include "platform/storage/Preferences.h"

namespace tools {

std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

std::string& ResourceRoot() {
  static std::string root = RINGFALL_SOURCE_RESOURCES;
  return root;
}

}  // namespace tools

int main(int argc, char** argv) {
  // What a tool runs on when it starts no engine of its own: the resource tree, preferences kept in
  // memory only, and the desktop's stand-ins for the phone SDKs.
  engine::ResourceStore resources(RINGFALL_DEFAULT_RESOURCES);
  engine::PreferenceStore preferences("");
  const engine::ServiceChoice<engine::ResourceStore> resourcesChoice(&resources);
  const engine::ServiceChoice<engine::PreferenceStore> preferencesChoice(&preferences);
  const engine::DesktopServices desktop;
  CLI::App app{"ringfall-cli: tools for the Ringfall resource tree"};
  app.require_subcommand(1);
  app.add_option("--resources", tools::ResourceRoot(), "resource folder to work on")->capture_default_str();
  std::function<int()> action;
  for (const tools::Command& command : tools::Commands()) {
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    auto run = command.setup(*sub);
    sub->callback([&action, run] { action = run; });
  }
  CLI11_PARSE(app, argc, argv);
  return action ? action() : 0;
}
