/*
 * Brings generated files on disk in line with freshly made bytes, one at a time. Equal files are
 * skipped, while differing or unreadable ones are written, or in check mode counted as stale.
 * Empty bytes or a failed write end the run at once, leaving earlier writes in place.
 */
#include "GeneratedFiles.h"

#include <iostream>

#include "Command.h"
#include "platform/storage/Files.h"

namespace tools {

int WriteOrCheck(const std::vector<GeneratedFile>& files, bool check, const std::string& tool) {
  const std::string root = ResourceRoot();
  int stale = 0;
  for (const GeneratedFile& file : files) {
    if (file.bytes.empty()) {
      std::cerr << tool << ": could not make " << file.relative << "\n";
      return 1;
    }
    const std::string path = root + "/" + file.relative;
    const auto committed = engine::Files::ReadText(path);
    if (committed && *committed == file.bytes) continue;
    if (check) {
      std::cout << "stale: " << file.relative << " (run ringfall-cli " << tool << ")\n";
      ++stale;
      continue;
    }
    std::string error;
    if (!engine::Files::WriteAtomic(path, file.bytes, &error)) {
      std::cerr << tool << ": " << error << "\n";
      return 1;
    }
    // Rounds up to whole kilobytes: 1025 bytes print as 2 KB.
    std::cout << "wrote " << file.relative << " (" << (file.bytes.size() + 1023) / 1024 << " KB)\n";
  }
  return stale == 0 ? 0 : 1;
}

}  // namespace tools
