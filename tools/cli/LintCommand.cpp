// lint: every resource loads, every reference resolves, every required field is there, and the content
// rules the game registers hold.
#include <iostream>

#include "Checks.h"
#include "Command.h"
#include "platform/assets/ResourceLint.h"
#include "platform/log/Log.h"

namespace {

int RunLint() {
  engine::Log::SetConsole(false);
  const engine::ResourceLint::Report report = engine::ResourceLint::Check(tools::ResourceRoot());
  engine::Log::SetConsole(true);
  for (const auto& [where, list] : report.problems)
    for (const std::string& problem : list) std::cout << where << ": " << problem << "\n";
  std::cout << "lint: " << report.resources << " resources, " << report.ProblemCount() << " problems\n";
  return report.ProblemCount() == 0 ? 0 : 1;
}

}  // namespace

RINGFALL_CLI_COMMAND("lint",
                     "check that every resource loads, every reference resolves and the content is complete",
                     [](CLI::App&) -> std::function<int()> { return RunLint; });

RINGFALL_CLI_CHECK("lint", RunLint);
