// content: writes the level content (themes, obstacles, segments, designed levels, colour sets, the end
// obstacle, the cylinder, the reward templates and the level materials) from the content tool's tables;
// --check writes nothing and fails, naming them, when files are stale. Run `ringfall-cli catalog`
// after adding or removing files.
#include "Checks.h"
#include "Command.h"
#include "GeneratedFiles.h"
#include "content/ContentWriter.h"

namespace {

int RunContent(bool check) {
  return tools::WriteOrCheck(content::WriteLevelContent(), check, "content");
}

}  // namespace

RINGFALL_CLI_COMMAND("content", "write the level content into resources/Game from the content tables",
                     [](CLI::App& app) -> std::function<int()> {
                       auto check = std::make_shared<bool>(false);
                       app.add_flag("--check", *check, "write nothing; fail when a file is stale");
                       return [check] { return RunContent(*check); };
                     });

RINGFALL_CLI_CHECK("level content is current", [] { return RunContent(true); });
