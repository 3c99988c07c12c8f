/*
 * Brings up an engine on a manual clock around a callback, keeps its data in a temporary folder
 * named after the process id, and passes the callback's status back.
 */
#include "ScratchEngine.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "Command.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace tools {

int WithScratchEngine(const std::function<int()>& work) {
  engine::Log::SetConsole(false);
  const std::string dataDir =
      (std::filesystem::temp_directory_path() / fmt::format("ringfall-cli-{}", ::getpid())).string();
  int status = 0;
  {
    // The block destroys the engine before remove_all deletes the folder it uses.
    engine::ManualClock clock;
    engine::Engine engine({ResourceRoot(), dataDir, true}, clock);
    status = work();
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  return status;
}

}  // namespace tools
