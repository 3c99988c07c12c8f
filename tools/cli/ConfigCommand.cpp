// config check FILE [--group G]: reads a remote configuration text exactly as the game would, over the
// shipped configuration of the resource folder, and prints the variant of every list that group G gets,
// or the parse error with its line and column. Keys the game does not know are named on stderr with the
// nearest field (the game skips them).
#include <iostream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "ScratchEngine.h"
#include "config/KelConfig.h"
#include "platform/storage/Files.h"

namespace {

int CheckConfig(const std::string& file, int group) {
  std::string readError;
  const auto text = engine::Files::ReadText(file, &readError);
  if (!text) {
    std::cerr << "config check: cannot read " << readError << "\n";
    return 1;
  }
  Kel::Config::DynamicData data;
  std::string error;
  std::vector<std::string> unknownKeys;
  if (!Kel::KelConfig::Parse(*text, Kel::KelConfig::Shipped(), data, error, &unknownKeys)) {
    std::cout << file << ": " << error << "\n";
    return 1;
  }
  for (const std::string& key : unknownKeys) std::cerr << file << ": skipped: " << key << "\n";
  std::cout << Kel::KelConfig::DescribeVariants(data, group) << "\n";
  return 0;
}

}  // namespace

RINGFALL_CLI_COMMAND("config", "remote configuration tools", [](CLI::App& app) -> std::function<int()> {
  app.require_subcommand(1);
  CLI::App* check = app.add_subcommand("check", "read a remote configuration text as the game does");
  auto file = std::make_shared<std::string>();
  auto group = std::make_shared<int>(0);
  check->add_option("FILE", *file, "the configuration text")->required();
  check->add_option("--group", *group, "the A/B group whose variants to print")->capture_default_str();
  return [file, group] { return tools::WithScratchEngine([&] { return CheckConfig(*file, *group); }); };
});
