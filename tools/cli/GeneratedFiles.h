// Generated resource files (sprites, sounds): written only where their bytes changed, or with check
// set, compared with what is committed so CI fails on a stale file.
#pragma once

#include <string>
#include <vector>

namespace tools {

struct GeneratedFile {
  std::string relative;  // under the resource folder
  std::string bytes;
};

// Writes (atomically) the files whose bytes differ, or with `check` only names them. `tool` is the
// subcommand that makes them, for the messages. Returns the exit code.
int WriteOrCheck(const std::vector<GeneratedFile>& files, bool check, const std::string& tool);

}  // namespace tools
