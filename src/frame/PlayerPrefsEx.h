// PlayerPrefsEx: protected storage on top of Core's scrambler. Strings go to the preference store under
// scrambled names; whole records go to scrambled object files (".brimel") in the persistent-data
// folder, written atomically. An object file that does not parse, is empty or too large, or is no file
// at all (a folder, a pipe) is set aside with ".corrupt" added to its name and the caller gets its
// default: a broken save never stops the game and is never overwritten. A folder that refuses saves
// is said once (SaveFailures), not at every save.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace Brimel {

class PlayerPrefsEx {
 public:
  using Bytes = std::vector<uint8_t>;

  // A save is a few KB of JSON: a larger object or raw file is not read.
  static constexpr uint64_t kMaxFileBytes = uint64_t{4} * 1024 * 1024;

  // Base64 of the scrambled UTF-8 bytes, and back (nothing when the text is not valid Base64).
  static std::string EncryptString(const std::string& value);
  static std::optional<std::string> DecryptString(const std::string& value);
  // The scrambled text with "+", "/", "=" and "." replaced by letters: a safe file and entry name.
  static std::string EncryptName(const std::string& value);

  // Preference entries; the store is saved by the engine at pause and quit.
  static void SetString(const std::string& key, const std::string& value);
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue);

  enum class ObjectRead { Missing, Loaded, SetAside };
  // Record files: the JSON {"obj": record}, scrambled. T is a reflected record type.
  template <class T>
  static bool SetObject(const std::string& key, const T& value) {
    return SetObjectOf(key, T::StaticType(), &value);
  }
  // The stored record (fields missing from the file keep T's construction defaults), or defaultValue
  // when nothing usable is stored.
  template <class T>
  [[nodiscard]] static T GetObject(const std::string& key, const T& defaultValue) {
    T fresh{};
    return GetObjectOf(key, T::StaticType(), &fresh) == ObjectRead::Loaded ? fresh : defaultValue;
  }
  static bool SetObjectOf(const std::string& key, const engine::TypeInfo& type, const void* value);
  [[nodiscard]] static ObjectRead GetObjectOf(const std::string& key, const engine::TypeInfo& type,
                                              void* fresh);

  // The same for a value that is no record (a list of records, for one), given and taken as JSON:
  // the file holds {"obj": value}. `read` gets the stored value (the whole text of an earlier file)
  // and reports what it cannot use in the context; then the file is set aside as above.
  using ValueReader = std::function<void(const engine::Json& value, engine::ReadContext& context)>;
  static bool SetObjectJson(const std::string& key, engine::Json value);
  [[nodiscard]] static ObjectRead GetObjectJson(const std::string& key, const ValueReader& read);

  // Raw files relative to the persistent-data folder. A path with a ".." segment is refused; so is, on
  // reading, anything but a regular file of at most kMaxFileBytes.
  static bool SaveData(const std::string& path, const Bytes& data);
  [[nodiscard]] static std::optional<Bytes> LoadData(const std::string& path);
  // Deletes everything in the persistent-data and temporary-cache folders (not the preference store).
  static void ClearData();

  // The file of an object key, and the name of the earlier format (read only).
  static std::string ObjectFileName(const std::string& key);
  static std::string EarlierObjectFileName(const std::string& key);
};

}  // namespace Brimel
