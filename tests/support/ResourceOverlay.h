// ResourceOverlay: a temporary resource folder made of the real resources with a fixture's files laid
// over them (a fixture file replaces the real one of the same path, or adds a new one) and the files a
// test writes. The real files are linked, not copied, so tests run the real content plus only what the
// fixture changes.
#pragma once

#include <string>

namespace testing_support {

class ResourceOverlay {
 public:
  // `fixture` names a folder under tests/fixtures; empty lays nothing over the real resources.
  explicit ResourceOverlay(const std::string& fixture = "");
  ~ResourceOverlay();
  ResourceOverlay(const ResourceOverlay&) = delete;
  ResourceOverlay& operator=(const ResourceOverlay&) = delete;

  const std::string& Folder() const { return folder; }
  // Replaces the file at `path` (relative to the folder) with `text`, e.g. a real asset with one field
  // changed; call it before the engine reads that file.
  void Replace(const std::string& path, const std::string& text) const;

 private:
  std::string folder;
};

}  // namespace testing_support
