#include "platform/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/storage/StorageSync.h"

namespace engine {

namespace fs = std::filesystem;

void (*Files::beforeRename)(const std::string&) = nullptr;

namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// The writer's pid of a temporary file's name, or 0 when the name is not one of ours.
pid_t TemporaryWriter(const std::string& name) {
  const size_t mark = name.rfind(".tmp");
  if (mark == std::string::npos || mark == 0 || mark + 4 == name.size()) return 0;
  pid_t pid = 0;
  for (size_t i = mark + 4; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

bool ProcessIsAlive(pid_t pid) {
  // EPERM: the pid belongs to a process of someone else, which is alive.
  return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int Files::RemoveStaleTemporaries(const std::string& folder) {
  std::error_code ec;
  int removed = 0;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const pid_t writer = TemporaryWriter(it->path().filename().string());
    if (writer > 0 && !ProcessIsAlive(writer) && fs::remove(it->path(), ec)) ++removed;
  }
  return removed;
}

bool Files::WriteAtomic(const std::string& path, const Bytes& data, std::string* error) {
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, temporary + ": " + std::strerror(errno));
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string message = temporary + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return Fail(error, message);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string message = temporary + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return Fail(error, message);
  }
  if (beforeRename) beforeRename(temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string message = path + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return Fail(error, message);
  }
  // Make the rename itself durable.
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  StorageSync::Written(path);
  return true;
}

bool Files::WriteAtomic(const std::string& path, const std::string& text, std::string* error) {
  return WriteAtomic(path, Bytes(text.begin(), text.end()), error);
}

std::optional<Bytes> Files::Read(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = path + ": read failed";
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error) {
  auto bytes = Read(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::SetAside(const std::string& path, std::string* error) {
  std::error_code ec;
  std::string target = path + ".corrupt";
  for (int n = 2; fs::exists(target, ec); ++n) target = path + "." + std::to_string(n) + ".corrupt";
  fs::rename(path, target, ec);
  if (ec) {
    if (error) *error = path + ": " + ec.message();
    return std::nullopt;
  }
  return target;
}

}  // namespace engine
