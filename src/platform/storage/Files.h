// Files: whole-file reads and atomic writes. A write goes to a temporary file beside the target, is
// flushed to disk and then renamed over the target, so a crash leaves either the old file or the new
// one, never half of either. What the game reads back from its data folder goes through ReadRegular:
// only a regular file of a bounded size, never a folder, a named pipe (which would wait for a writer
// for ever) or a device (/dev/zero never ends).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

class Files {
 public:
  // Writes `data` to `path` atomically, creating missing folders. On failure returns false and, when
  // `error` is given, a message.
  static bool WriteAtomic(const std::string& path, const Bytes& data, std::string* error = nullptr);
  static bool WriteAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
  // The whole file, or nothing when it does not exist or cannot be read (then `error` says why).
  // Anything that can be read counts, a pipe too (a tool's input may be one).
  static std::optional<Bytes> Read(const std::string& path, std::string* error = nullptr);
  static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);
  // The whole of a regular file of at most `limit` bytes (a link is followed to one); nothing when the
  // path is missing, is anything else or is larger, or the read fails, and `error` says which.
  static std::optional<Bytes> ReadRegular(const std::string& path, size_t limit,
                                          std::string* error = nullptr);
  static std::optional<std::string> ReadRegularText(const std::string& path, size_t limit,
                                                    std::string* error = nullptr);
  // Whether `path` is a regular file (following links).
  static bool Exists(const std::string& path);

  // What is at a path, following links: a link that leads nowhere counts as something that is no file.
  enum class Kind { Missing, File, Folder, Other };
  struct Entry {
    Kind kind = Kind::Missing;
    uint64_t size = 0;  // of a file
    std::string what;   // "a folder", "a named pipe", "a device", "a socket", "a broken link"
  };
  static Entry Inspect(const std::string& path);

  // Makes sure `path` is a folder: an entry of another kind in its place is set aside (see SetAside)
  // and the folder made. The set-aside name in `keptAs` when that happened; false (and `error`) when
  // no folder could be made.
  static bool EnsureFolder(const std::string& path, std::string* keptAs = nullptr,
                           std::string* error = nullptr);
  // Moves a file (or a folder, a pipe, a link) that cannot be used out of the way, keeping it for
  // inspection under a name no save uses: "<path>.corrupt", or "<path>.2.corrupt", "<path>.3.corrupt"
  // ... when earlier ones are there, so none is lost. The new path, or nothing (then `error` says why) when
  // the file could not be moved.
  [[nodiscard]] static std::optional<std::string> SetAside(const std::string& path,
                                                           std::string* error = nullptr);

  // Removes, anywhere under `folder`, the temporary files (`<name>.tmp<pid>`) left by writes whose
  // process is gone (killed between writing and renaming). A live writer's files are kept. Returns how
  // many were removed.
  static int RemoveStaleTemporaries(const std::string& folder);

  // Test hook: runs after the temporary file is complete and before the rename.
  static void (*beforeRename)(const std::string& temporaryPath);
};

}  // namespace engine
