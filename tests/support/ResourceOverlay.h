// ResourceOverlay: a temporary resource folder made of the real resources with a fixture's files laid
// over them (a fixture file replaces the real one of the same path, or adds a new one). The real files
// are linked, not copied, so tests run the real content plus only what the fixture changes.
#pragma once

#include <string>

namespace testing_support {

class ResourceOverlay {
 public:
  // `fixture` names a folder under tests/fixtures.
  explicit ResourceOverlay(const std::string& fixture);
  ~ResourceOverlay();
  ResourceOverlay(const ResourceOverlay&) = delete;
  ResourceOverlay& operator=(const ResourceOverlay&) = delete;

  const std::string& Folder() const { return folder; }

 private:
  std::string folder;
};

}  // namespace testing_support
