// Preferences: the key/value preference store. Entries are typed (int, float, string), kept in memory,
// and written to an SQLite file by Save (the engine also saves at pause and quit). A save is one
// transaction, so a crash leaves the previous contents whole. A file that is no database (overwritten,
// truncated by a broken disk, emptied, or a folder or pipe in its place) is set aside with ".corrupt"
// added and a fresh store takes its place. A store that cannot be written says so once (SaveFailures).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Services.h"

struct sqlite3;

namespace engine {

class PreferenceStore {
 public:
  // A store of a few hundred entries is some KB; a file larger than this is no store of ours.
  static constexpr uint64_t kMaxFileBytes = uint64_t{64} * 1024 * 1024;

  // Opens (or creates) the store file and reads every entry; an empty path keeps the store in memory.
  // An unreadable file is set aside (logged once) and the store starts empty on a fresh file.
  explicit PreferenceStore(const std::string& file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the changes since the last save; false (and an error in the log) when the file refused.
  bool Save();
  bool HasUnsavedChanges() const { return dirty; }
  const std::string& File() const { return file; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Set(std::string_view key, Value value);
  // Opens the file and reads every entry; sqlite's result code (SQLITE_NOTADB or SQLITE_CORRUPT for a
  // file that is no usable store), with its message in `error` when it failed.
  int Open(std::string& error);
  int ReadEntries(std::string& error);

  std::string file;
  sqlite3* db = nullptr;
  std::map<std::string, Value, std::less<>> entries;
  std::map<std::string, bool, std::less<>> changed;  // key -> still present
  bool clearAll = false;
  bool dirty = false;
};

// The store of the running engine, as a static facade.
class Prefs {
 public:
  static PreferenceStore& Store() { return Service<PreferenceStore>(); }
  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0) {
    return Store().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }
};

}  // namespace engine
