// ringfall-cli subcommands register themselves here: each .cpp in tools/cli adds one with
// RINGFALL_CLI_COMMAND, so tools stay independent of each other.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace tools {

struct Command {
  std::string name;
  std::string description;
  // Declares the subcommand's options on `app` and returns the action to run when it is chosen; the
  // action's result is the process exit code.
  std::function<std::function<int()>(CLI::App& app)> setup;
};

std::vector<Command>& Commands();

struct CommandRegistrar {
  explicit CommandRegistrar(Command command) { Commands().push_back(std::move(command)); }
};

// The resource folder the tools work on: --resources, else the source tree's resources/.
std::string& ResourceRoot();

}  // namespace tools

#define RINGFALL_CLI_CONCAT_INNER(a, b) a##b
#define RINGFALL_CLI_CONCAT(a, b) RINGFALL_CLI_CONCAT_INNER(a, b)
#define RINGFALL_CLI_COMMAND(...)                                         \
  static const ::tools::CommandRegistrar RINGFALL_CLI_CONCAT(cliCommand_, \
                                                             __COUNTER__)(::tools::Command{__VA_ARGS__})
