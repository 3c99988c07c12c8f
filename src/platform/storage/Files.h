// Files: whole-file reads and atomic writes. A write goes to a temporary file beside the target, is
// flushed to disk and then renamed over the target, so a crash leaves either the old file or the new
// one, never half of either.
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
  static std::optional<Bytes> Read(const std::string& path, std::string* error = nullptr);
  static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);
  static bool Exists(const std::string& path);
  // Moves a file that cannot be used out of the way, keeping it for inspection under a name no save
  // uses: "<path>.corrupt", or "<path>.2.corrupt", "<path>.3.corrupt" ... when earlier ones are there,
  // so none is lost. The new path, or nothing (then `error` says why) when the file could not be moved.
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
