#include "platform/storage/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

AppendFile::~AppendFile() {
  Close();
}

bool AppendFile::Open(const std::string& filePath, std::string* error) {
  Close();
  path = filePath;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  // O_NONBLOCK: a named pipe in the file's place fails at once instead of waiting for a reader.
  fd = ::open(filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = "not a regular file";
    Close();
    return false;
  }
  return true;
}

bool AppendFile::Append(std::string_view bytes, std::string* error) {
  if (fd < 0) {
    if (error) *error = "the file is not open";
    return false;
  }
  // A regular file takes the whole write at once; the loop only matters when the disk fills up or a
  // signal interrupts the call.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::strerror(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool AppendFile::Sync() {
  return fd >= 0 && ::fdatasync(fd) == 0;
}

void AppendFile::Close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace engine
