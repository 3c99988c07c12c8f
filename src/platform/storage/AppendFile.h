// AppendFile: a file that only grows, for logs of events. Each Append is one write(2) to a file opened
// with O_APPEND: it costs a system call into the page cache (no disk wait, so it does not hold up a
// frame), nothing stays in a buffer of ours, so a crash of the program loses no appended line, and
// several programs appending to the same file never cut into each other's lines. Sync asks the system
// to put what was appended on the disk as well, for the moments (pause, quit) when the whole device
// may go away.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens (creating it and its folders when missing) `path` for appending, closing any file open before.
  // Anything but a regular file (a folder, a pipe, a device) is refused.
  bool Open(const std::string& path, std::string* error = nullptr);
  bool IsOpen() const { return fd >= 0; }
  const std::string& Path() const { return path; }
  // Appends every byte of `bytes`; false (and `error`) when the file is not open or the system refused.
  bool Append(std::string_view bytes, std::string* error = nullptr);
  bool Sync();
  void Close();

 private:
  int fd = -1;
  std::string path;
};

}  // namespace engine
