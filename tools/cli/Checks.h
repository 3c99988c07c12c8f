// Checks that `ringfall-cli check-all` runs in CI; a tool registers its own with RINGFALL_CLI_CHECK.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tools {

struct CheckStep {
  std::string name;
  std::function<int()> run;  // 0 when the check passes
};

std::vector<CheckStep>& CheckSteps();

struct CheckRegistrar {
  CheckRegistrar(std::string name, std::function<int()> run) {
    CheckSteps().push_back({std::move(name), std::move(run)});
  }
};

}  // namespace tools

#define RINGFALL_CLI_CHECK(name, ...) \
  static const ::tools::CheckRegistrar RINGFALL_CLI_CONCAT(cliCheck_, __COUNTER__)(name, __VA_ARGS__)
