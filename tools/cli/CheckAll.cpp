// check-all: every check CI runs on the resource tree, so scripts/test names one command. Each tool adds
// its check by registering a CheckStep.
#include <iostream>

#include "Checks.h"
#include "Command.h"

namespace tools {

std::vector<CheckStep>& CheckSteps() {
  static std::vector<CheckStep> steps;
  return steps;
}

}  // namespace tools

RINGFALL_CLI_COMMAND("check-all", "run every resource check CI runs (generated files current, lint)",
                     [](CLI::App&) -> std::function<int()> {
                       return [] {
                         int failures = 0;
                         for (const tools::CheckStep& step : tools::CheckSteps()) {
                           std::cout << "check: " << step.name << std::endl;
                           if (step.run() != 0) {
                             std::cout << "check failed: " << step.name << std::endl;
                             ++failures;
                           }
                         }
                         return failures == 0 ? 0 : 1;
                       };
                     });
