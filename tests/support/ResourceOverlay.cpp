#include "support/ResourceOverlay.h"

#include <filesystem>
#include <fstream>

#include "support/TestApp.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Mirrors the tree under `from` into `to`: directories are made, files are linked (or copied, which
// replaces what is there).
void Lay(const fs::path& from, const fs::path& to, bool link) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (entry.is_regular_file()) {
      fs::remove(target);
      if (link) {
        fs::create_symlink(fs::absolute(entry.path()), target);
      } else {
        fs::copy_file(entry.path(), target);
      }
    }
  }
}

}  // namespace

ResourceOverlay::ResourceOverlay(const std::string& fixture) : folder(MakeTempDir("ringfall-resources")) {
  Lay(RealResources(), folder, true);
  if (!fixture.empty()) Lay(Fixture(fixture), folder, false);
}

void ResourceOverlay::Replace(const std::string& path, const std::string& text) const {
  const fs::path target = fs::path(folder) / path;
  fs::create_directories(target.parent_path());
  fs::remove(target);  // a link to the real file, which must stay as it is
  std::ofstream(target, std::ios::binary) << text;
}

ResourceOverlay::~ResourceOverlay() {
  RemoveDir(folder);
}

}  // namespace testing_support
