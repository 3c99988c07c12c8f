/*
 * Keeps preferences in a map that is loaded from an SQLite table when the store is built. Getters
 * and setters work on that map alone; setters and deletions also note what differs from the file,
 * and Save replays those notes in one transaction. The notes are dropped only once the commit has
 * worked, so a failed save can be repeated. A null `db` means there is no file to write to, and
 * the map then works by itself.
 */
#include "platform/storage/Preferences.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SaveFailures.h"
#include "platform/storage/StorageSync.h"

namespace engine {

namespace {

// These numbers are stored in the `kind` column, so changing one would make existing rows load as
// another type.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// Runs `sql` without logging: its result code, and sqlite's message in `error` when it failed.
int Run(sqlite3* db, const char* sql, std::string& error) {
  const int status = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (status != SQLITE_OK) error = sqlite3_errmsg(db);
  return status;
}

// Only these two codes get a file set aside. Others, such as SQLITE_CANTOPEN or SQLITE_BUSY, say
// nothing about its contents, so it stays where it is.
bool IsCorrupt(int status) {
  return status == SQLITE_NOTADB || status == SQLITE_CORRUPT;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::string& path) : file(path) {
  if (file.empty()) return;
  std::error_code ec;
  const std::filesystem::path p(file);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string error;
  // What is no store at all is not handed to sqlite: a folder or a pipe would fail every start, an empty
  // file would pass for a new player's store, a huge one would be read whole into memory.
  int status = SQLITE_OK;
  const Files::Entry entry = Files::Inspect(file);
  if (entry.kind == Files::Kind::File && entry.size == 0) {
    error = "the file is empty";
    status = SQLITE_NOTADB;
  } else if (entry.kind == Files::Kind::File && entry.size > kMaxFileBytes) {
    // The limit is 64 * 1024 * 1024 = 67108864 bytes; a file of exactly that size is still opened.
    error = fmt::format("{} bytes, over the limit of {}", entry.size, kMaxFileBytes);
    status = SQLITE_NOTADB;
  } else if (entry.kind == Files::Kind::Folder || entry.kind == Files::Kind::Other) {
    error = "it is " + entry.what + ", not a file";
    status = SQLITE_NOTADB;
  } else {
    status = Open(error);
  }
  if (IsCorrupt(status)) {
    // A store that is no database any more is not mended in place: it is kept for inspection and an
    // empty one takes its place, so what is saved from now on is kept again.
    std::string asideError;
    const auto kept = Files::SetAside(file, &asideError);
    if (!kept) {
      Log::Error(
          "Preferences: '{}' is unreadable ({}) and could not be set aside ({}); preferences stay "
          "in memory",
          file, error, asideError);
      // `db` stays null while `file` is set, so preferences can be read and changed but Save
      // returns false.
      return;
    }
    Log::Error("Preferences: '{}' is unreadable ({}); kept as '{}', starting a fresh store", file, error,
               std::filesystem::path(*kept).filename().string());
    // The path is free now, so sqlite creates a new file there. This is tried once: a second
    // failure goes to the report below, whatever its code.
    status = Open(error);
  }
  if (status != SQLITE_OK)
    SaveFailures::Failed("preferences", fmt::format("'{}' cannot be opened ({})", file, error));
}

// Ends in one of two states: `db` open with the whole table in `entries`, or `db` null and
// `entries` empty. The rest of the class relies on a non-null `db` being usable.
int PreferenceStore::Open(std::string& error) {
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    // sqlite hands out a connection even when opening fails, to carry the message, and it must
    // still be closed. It is null only when there was no memory for it.
    error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    db = nullptr;
    return SQLITE_CANTOPEN;
  }
  // Waits up to 2000 ms for a lock held by another connection; without this a locked file fails at
  // once with SQLITE_BUSY.
  sqlite3_busy_timeout(db, 2000);
  // sqlite reads the file only when the first statement runs: a file that is no database fails here.
  int status = Run(db, "PRAGMA synchronous=FULL", error);
  if (status == SQLITE_OK)
    status = Run(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                 error);
  if (status == SQLITE_OK) status = ReadEntries(error);
  if (status != SQLITE_OK) {
    // Reading may have failed after some rows were loaded, and a partial store must not pass for a
    // whole one.
    entries.clear();
    sqlite3_close(db);
    db = nullptr;
  }
  return status;
}

int PreferenceStore::ReadEntries(std::string& error) {
  sqlite3_stmt* statement = nullptr;
  int status = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
  while (status == SQLITE_OK && (status = sqlite3_step(statement)) == SQLITE_ROW) {
    // Back to SQLITE_OK so that the loop steps again, also after the `continue` below. SQLITE_DONE
    // or an error ends it.
    status = SQLITE_OK;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // SQLite allows NULL in a TEXT primary key, and a string cannot be built from a null pointer.
    if (!key) continue;
    switch (sqlite3_column_int(statement, 1)) {
      case kInt:
        entries[key] = sqlite3_column_int(statement, 2);
        break;
      case kFloat:
        entries[key] = static_cast<float>(sqlite3_column_double(statement, 2));
        break;
      // Any kind other than 0 and 1 is read as text.
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        // Asked after sqlite3_column_text, which may convert the value and so change its length. A
        // NULL value gives size 0 and becomes an empty string.
        const int size = sqlite3_column_bytes(statement, 2);
        entries[key] = std::string(text ? text : "", static_cast<size_t>(size));
      }
    }
  }
  if (status == SQLITE_DONE) status = SQLITE_OK;
  if (status != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return status;
}

PreferenceStore::~PreferenceStore() {
  // Another store may be registered by now, and its registration must survive this one.
  if (Services::Get().preferences == this) Services::Get().preferences = nullptr;
  if (db) {
    if (dirty) Save();
    sqlite3_close(db);
  }
}

// A value of another type is not converted: after SetFloat("x", 2), GetInt("x", 7) returns 7. The
// other getters work the same way.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = entries.find(key);
  if (it == entries.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = entries.find(key);
  if (it == entries.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = entries.find(key);
  if (it == entries.end()) return std::string(defaultValue);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = entries.find(key);
  if (it != entries.end()) {
    // Variants are equal only when type and value both match, so int 1 replaced by float 1 still
    // counts as a change.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    entries.emplace(std::string(key), std::move(value));
  }
  // One note per key, and the latest wins: a key set five times is written once, and one set and
  // then deleted is only removed.
  changed[std::string(key)] = true;
  dirty = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return entries.find(key) != entries.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = entries.find(key);
  if (it == entries.end()) return;
  entries.erase(it);
  changed[std::string(key)] = false;
  dirty = true;
}

// Earlier notes are dropped because Save empties the table first. After SetInt("a", 1), DeleteAll
// and SetInt("b", 2), it clears the table and writes only "b".
void PreferenceStore::DeleteAll() {
  entries.clear();
  changed.clear();
  clearAll = true;
  dirty = true;
}

bool PreferenceStore::Save() {
  // Without a connection, only a store built with an empty path counts as saved.
  if (!db) return file.empty();
  if (!dirty) return true;
  std::string failure;
  // IMMEDIATE takes the write lock now, so a busy file is found before any work is done. No
  // transaction is open if this fails, so there is nothing to roll back.
  if (Run(db, "BEGIN IMMEDIATE", failure) != SQLITE_OK) {
    SaveFailures::Failed("preferences", fmt::format("'{}': {}", file, failure));
    return false;
  }
  bool ok = true;
  // Must come before the rows are written, or it would delete them too.
  if (clearAll) ok = Run(db, "DELETE FROM prefs", failure) == SQLITE_OK;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1,
                                &upsert, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?", -1, &remove, nullptr) == SQLITE_OK;
  for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
    const std::string& key = it->first;
    auto entry = entries.find(key);
    sqlite3_stmt* statement = (it->second && entry != entries.end()) ? upsert : remove;
    // A statement that has been stepped must be reset before it takes new bindings.
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (statement == upsert) {
      const Value& v = entry->second;
      if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(statement, 2, kInt);
        sqlite3_bind_int(statement, 3, *i);
      } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(statement, 2, kFloat);
        sqlite3_bind_double(statement, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_int(statement, 2, kString);
        sqlite3_bind_text(statement, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(statement) == SQLITE_DONE;
  }
  // `failure` is already filled if clearing the table failed. Otherwise the message is fetched
  // here, before later calls on the connection can replace it.
  if (!ok && failure.empty()) failure = sqlite3_errmsg(db);
  sqlite3_finalize(upsert);
  sqlite3_finalize(remove);
  if (ok) ok = Run(db, "COMMIT", failure) == SQLITE_OK;
  if (!ok) {
    // Nothing of a failed save stays half done; the changes stay in memory for the next save.
    std::string ignored;
    // sqlite may already have rolled back by itself, for example on a full disk, and this then
    // fails harmlessly. Its message goes to `ignored` so that `failure` keeps the real cause.
    Run(db, "ROLLBACK", ignored);
    SaveFailures::Failed("preferences", fmt::format("'{}': {}", file, failure));
    return false;
  }
  StorageSync::Written(file);
  SaveFailures::Succeeded("preferences");
  changed.clear();
  clearAll = false;
  dirty = false;
  return true;
}

}  // namespace engine
