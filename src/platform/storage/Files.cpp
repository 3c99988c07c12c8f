/*
 * Moves whole files between memory and disk over plain POSIX calls, and keeps folders usable for
 * later saves. A write runs through a temporary named after the process, so a later sweep can tell
 * a dead writer's leftovers from a file still being written. Bounded reads open first and judge
 * the kind and size on the open descriptor, then share one read loop with the unbounded reads.
 * Folder repair inspects the path, moves an obstacle aside and only then creates the folder.
 * Failures come back as return values with an optional message.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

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
  // The last ".tmp" counts, with something before it and only digits after: "prefs.json.tmp412"
  // gives 412, while ".tmp412", "a.tmp" and "a.tmp4x" give 0.
  const size_t mark = name.rfind(".tmp");
  if (mark == std::string::npos || mark == 0 || mark + 4 == name.size()) return 0;
  pid_t pid = 0;
  for (size_t i = mark + 4; i < name.size(); ++i) {
    // Checked before the multiplication, so the largest value that can come out is 1000000009,
    // which fits a 32-bit pid.
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// Signal 0 delivers nothing and only tests whether the pid exists. Callers pass a positive pid,
// since kill gives 0 and negative numbers a group meaning. A pid reused by another program counts
// as alive, so its file merely stays longer.
bool ProcessIsAlive(pid_t pid) {
  // EPERM: the pid belongs to a process of someone else, which is alive.
  return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int Files::RemoveStaleTemporaries(const std::string& folder) {
  std::error_code ec;
  int removed = 0;
  // Errors go to `ec` instead of being thrown; a folder that cannot be opened or advanced through
  // ends the walk, and the count so far is returned.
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
  // The result is not checked here: if the folder is still missing, opening the temporary fails
  // and reports it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Beside the target, so the rename stays within one file system; rename cannot cross into
  // another.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, temporary + ": " + std::strerror(errno));
  size_t written = 0;
  // write may take fewer bytes than asked, so each pass continues from where the last one stopped.
  // Empty data skips the loop and leaves an empty file.
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The message is built before the cleanup calls, which may overwrite errno.
      const std::string message = temporary + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return Fail(error, message);
    }
    written += static_cast<size_t>(n);
  }
  // The contents must reach the disk before the rename does, or a power cut could leave the new
  // name on an incomplete file.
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
  // Best effort: the new file is already in place, so a folder that cannot be opened or flushed
  // does not turn the write into a failure.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // Reached only once the target holds the new contents; failed writes return earlier.
  StorageSync::Written(path);
  return true;
}

bool Files::WriteAtomic(const std::string& path, const std::string& text, std::string* error) {
  return WriteAtomic(path, Bytes(text.begin(), text.end()), error);
}

namespace {

// What is not a regular file, for messages.
const char* KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Reads `fd` to its end, at most `limit` bytes; false (and `error`) when it fails or there is more.
bool ReadAll(int fd, const std::string& path, size_t limit, Bytes& bytes, std::string* error) {
  bytes.clear();
  uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(error, path + ": " + std::strerror(errno));
    }
    if (n == 0) return true;
    // Counted while reading because a file can grow after its size was checked. With a limit of
    // 100000, a first read of 65536 leaves room for 34464 more; one byte beyond that fails.
    if (bytes.size() + static_cast<size_t>(n) > limit)
      return Fail(error, path + ": larger than the limit of " + std::to_string(limit) + " bytes");
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}

}  // namespace

std::optional<Bytes> Files::Read(const std::string& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  Bytes bytes;
  // The largest size_t as the limit means no practical bound, so a source that never ends would be
  // read until memory runs out.
  const bool read = ReadAll(fd, path, std::numeric_limits<size_t>::max(), bytes, error);
  ::close(fd);
  if (!read) return std::nullopt;
  return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error) {
  auto bytes = Read(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<Bytes> Files::ReadRegular(const std::string& path, size_t limit, std::string* error) {
  // Without O_NONBLOCK opening a named pipe waits for a writer; the kind is checked on the open file, so
  // what is read is what was checked.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  Bytes bytes;
  bool read = false;
  if (::fstat(fd, &info) != 0) {
    Fail(error, path + ": " + std::strerror(errno));
  } else if (!S_ISREG(info.st_mode)) {
    Fail(error, path + ": is " + KindName(info.st_mode) + ", not a file");
  } else if (static_cast<uint64_t>(info.st_size) > limit) {
    Fail(error,
         path + ": " + std::to_string(info.st_size) + " bytes, over the limit of " + std::to_string(limit));
  } else {
    read = ReadAll(fd, path, limit, bytes, error);
  }
  ::close(fd);
  if (!read) return std::nullopt;
  return bytes;
}

std::optional<std::string> Files::ReadRegularText(const std::string& path, size_t limit, std::string* error) {
  auto bytes = ReadRegular(path, limit, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

Files::Entry Files::Inspect(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // A link whose target is gone is still something in the way.
    struct stat link {};
    // lstat looks at the link itself, so it succeeds where stat failed on the missing target. When
    // both fail, the default entry says Missing, even if the cause was a folder that may not be
    // searched.
    if (::lstat(path.c_str(), &link) == 0) return {Kind::Other, 0, "a broken link"};
    return {};
  }
  if (S_ISREG(info.st_mode)) return {Kind::File, static_cast<uint64_t>(info.st_size), "a file"};
  if (S_ISDIR(info.st_mode)) return {Kind::Folder, 0, KindName(info.st_mode)};
  return {Kind::Other, 0, KindName(info.st_mode)};
}

bool Files::EnsureFolder(const std::string& path, std::string* keptAs, std::string* error) {
  const Entry entry = Inspect(path);
  if (entry.kind != Kind::Folder && entry.kind != Kind::Missing) {
    const auto kept = SetAside(path, error);
    if (!kept) return false;
    if (keptAs) *keptAs = *kept;
  }
  std::error_code ec;
  fs::create_directories(path, ec);
  // Looks again after creating, so success rests on what is really at the path. A folder that was
  // there already is no error to create_directories.
  if (ec || Inspect(path).kind != Kind::Folder)
    return Fail(error, path + ": " + (ec ? ec.message() : std::string("is not a folder")));
  return true;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::SetAside(const std::string& path, std::string* error) {
  std::error_code ec;
  std::string target = path + ".corrupt";
  // A name taken by anything, a broken link too, is not reused.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
    target = path + "." + std::to_string(n) + ".corrupt";
  fs::rename(path, target, ec);
  if (ec) {
    if (error) *error = path + ": " + ec.message();
    return std::nullopt;
  }
  return target;
}

}  // namespace engine
