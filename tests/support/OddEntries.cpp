/*
 * Puts an unusual file system entry at a path and gives the words for each kind.
 */
#include "support/OddEntries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace testing_support {

bool MakeOddEntry(const std::string& path, OddEntry entry) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The result is not checked here: if the parent folder cannot be made, making the entry below
  // fails too.
  fs::create_directories(fs::path(path).parent_path(), error);
  switch (entry) {
    case OddEntry::Folder:
      fs::create_directories(path, error);
      return !error && std::ofstream(path + "/inside").good();
    case OddEntry::NamedPipe:
      // Like symlink below, mkfifo fails when something already exists at the path; the empty-file
      // case truncates a regular file instead.
      return ::mkfifo(path.c_str(), 0644) == 0;
    case OddEntry::EndlessDevice:
      return ::symlink("/dev/zero", path.c_str()) == 0;
    case OddEntry::Empty:
      return std::ofstream(path, std::ios::binary | std::ios::trunc).good();
  }
  return false;
}

std::string OddEntryName(OddEntry entry) {
  switch (entry) {
    case OddEntry::Folder:
      return "a folder";
    case OddEntry::NamedPipe:
      return "a named pipe";
    case OddEntry::EndlessDevice:
      return "a device";
    case OddEntry::Empty:
      return "empty";
  }
  return {};
}

}  // namespace testing_support
