// catalog: writes resources/Configs/ResourceEx.json from the resource tree (see CatalogBuilder.h for
// the naming convention that gives ids and tags); --check only compares and names what is stale.
#include <iostream>

#include "Checks.h"
#include "Command.h"
#include "config/CatalogBuilder.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace {

// Returns the process exit code, 0 or 1. Every build error is printed before the early return, so
// one run shows them all, and a tree with errors neither overwrites the catalog nor gets compared
// with it.
int RunCatalog(bool check) {
  engine::Log::SetConsole(false);  // the tree walk's warnings are not the tool's output
  const std::string root = tools::ResourceRoot();
  const Brimel::CatalogBuilder::Result built = Brimel::CatalogBuilder::Build(root);
  for (const std::string& error : built.errors) std::cerr << "catalog: " << error << "\n";
  if (!built.errors.empty()) return 1;
  const std::string file = Brimel::CatalogBuilder::CatalogFile(root);
  if (check) {
    const auto committed = engine::Files::ReadText(file);
    if (!committed) {
      std::cerr << "catalog: " << file << " is missing; run `ringfall-cli catalog`\n";
      return 1;
    }
    // Compares the catalog text just built with the file's text. An empty list is a silent
    // success, otherwise each difference is printed on its own line below the stale message.
    const auto differences = Brimel::CatalogBuilder::Differences(*committed, built.text);
    if (differences.empty()) return 0;
    std::cerr << "catalog: " << file << " is stale; run `ringfall-cli catalog`\n";
    for (const std::string& difference : differences) std::cerr << "  " << difference << "\n";
    return 1;
  }
  std::string error;
  if (!engine::Files::WriteAtomic(file, built.text, &error)) {
    std::cerr << "catalog: " << error << "\n";
    return 1;
  }
  std::cout << "catalog: wrote " << file << "\n";
  return 0;
}

}  // namespace

RINGFALL_CLI_COMMAND("catalog", "write the resource catalog Configs/ResourceEx.json from the resource tree",
                     [](CLI::App& app) -> std::function<int()> {
                       // CLI11 fills the flag after this lambda has returned, so the bool lives on
                       // the heap and the returned action shares ownership of it.
                       auto check = std::make_shared<bool>(false);
                       app.add_flag("--check", *check,
                                    "only report whether the committed catalog is current");
                       return [check] { return RunCatalog(*check); };
                     });

// Runs the same function with check set, so check-all never writes the catalog.
RINGFALL_CLI_CHECK("resource catalog is current", [] { return RunCatalog(true); });
