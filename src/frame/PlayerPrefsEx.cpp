/*
 * Stores strings in the preferences and objects in files of the data folder, both scrambled
 * through Core. An object travels from its fields to JSON, is wrapped as {"obj": value}, encrypted
 * and written under a name derived from its key; reading reverses this and also tries the earlier,
 * unwrapped format. Entries that cannot be used are set aside under another name rather than
 * overwritten, and the caller learns this from the ObjectRead result.
 */
#include <nlohmann/json.hpp>

#include "frame/PlayerPrefsEx.h"

#include <filesystem>

#include "frame/Core.h"
#include "platform/crypto/Digests.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/reflect/JsonText.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFailures.h"

namespace Brimel {

namespace fs = std::filesystem;

namespace {

// The letters that stand for "+", "/", "=" and "." in scrambled names.
constexpr char kNameLetters[4][2] = {{'+', 'p'}, {'/', 's'}, {'=', 'e'}, {'.', 'd'}};

std::string Base64(const PlayerPrefsEx::Bytes& bytes) {
  return engine::Digests::Base64Encode(bytes);
}

std::optional<PlayerPrefsEx::Bytes> FromBase64(const std::string& text) {
  return engine::Digests::Base64Decode(text);
}

PlayerPrefsEx::Bytes BytesOf(const std::string& text) {
  return PlayerPrefsEx::Bytes(text.begin(), text.end());
}

std::string TextOf(const PlayerPrefsEx::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

bool SafeRelative(const std::string& path) {
  // Whole path parts are compared, so "a..b" passes while "a/../b" is refused, although it would
  // end up inside the folder.
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return !path.empty();
}

std::string FullPath(const std::string& path) {
  return engine::Paths::PersistentDataPath() + "/" + path;
}

// Moves an unusable save out of the way under a name no save uses, keeping every earlier one. `what`
// says what is wrong with it: "does not parse (...)", "is a folder, not a file".
void SetAsideAs(const std::string& path, const std::string& what) {
  std::string error;
  // SetAside returns the new path, of which only the file name is logged; when it fails, the
  // reason is in `error`.
  if (const auto kept = engine::Files::SetAside(FullPath(path), &error)) {
    engine::Log::Error("PlayerPrefsEx.GetObject: '{}' {}; kept as '{}', using the defaults", path, what,
                       fs::path(*kept).filename().string());
  } else {
    engine::Log::Error("PlayerPrefsEx.GetObject: '{}' {} and could not be set aside: {}", path, what, error);
  }
}

void SetAside(const std::string& path, const std::string& why) {
  SetAsideAs(path, "does not parse (" + why + ")");
}

// What is wrong with the entry at a save's path, or empty when it is a file worth reading. Saves are
// written whole and never empty, so an empty file is as damaged as one that does not parse.
std::string Unusable(const engine::Files::Entry& entry) {
  using Kind = engine::Files::Kind;
  // A missing entry is not handled here; GetObjectJson skips those before it asks.
  if (entry.kind == Kind::Folder || entry.kind == Kind::Other) return "is " + entry.what + ", not a file";
  if (entry.size == 0) return "does not parse (the file is empty)";
  // A file of exactly kMaxFileBytes still passes, the same limit that LoadData hands to the read.
  if (entry.size > PlayerPrefsEx::kMaxFileBytes)
    return fmt::format("is too large ({} bytes, over the limit of {})", entry.size,
                       PlayerPrefsEx::kMaxFileBytes);
  return {};
}

// Reads a decrypted object file; `wrapped` files hold {"obj": value}, earlier ones the value itself.
PlayerPrefsEx::ObjectRead ReadObjectFile(const std::string& path, const PlayerPrefsEx::Bytes& scrambled,
                                         bool wrapped, const PlayerPrefsEx::ValueReader& read) {
  // Decrypting reports no failure here, so damaged content shows up as text that does not parse or
  // as JSON of the wrong shape.
  const std::string text = TextOf(Core::Decrypt(scrambled));
  engine::Json json;
  std::string error;
  if (!engine::ParseJson(text, json, error)) {
    SetAside(path, error);
    return PlayerPrefsEx::ObjectRead::SetAside;
  }
  // Both formats need an object at the top: the wrapper in current files, the record itself in
  // earlier ones.
  if (!json.is_object()) {
    SetAside(path, "not a JSON object");
    return PlayerPrefsEx::ObjectRead::SetAside;
  }
  // When a wrapper has no value, `read` is not called at all, so the caller's object keeps the
  // values it came with.
  const engine::Json* value = &json;
  if (wrapped) {
    auto it = json.find("obj");
    // A wrapper without "obj" holds a value of defaults.
    if (it == json.end() || it->is_null()) return PlayerPrefsEx::ObjectRead::Loaded;
    value = &*it;
  }
  engine::ReadContext context;
  read(*value, context);
  // Problems are checked only after `read` has run, so the target may already hold some fields
  // when SetAside is returned. Only the first problem is logged.
  if (context.HasProblems()) {
    SetAside(path, context.problems.front());
    return PlayerPrefsEx::ObjectRead::SetAside;
  }
  return PlayerPrefsEx::ObjectRead::Loaded;
}

}  // namespace

// The encrypted bytes can have any value, so Base64 turns them into text that the preferences can
// store.
std::string PlayerPrefsEx::EncryptString(const std::string& value) {
  return Base64(Core::Encrypt(BytesOf(value)));
}

std::optional<std::string> PlayerPrefsEx::DecryptString(const std::string& value) {
  auto bytes = FromBase64(value);
  // nullopt means that the text is not valid Base64; whatever Core::Decrypt makes of valid Base64
  // is returned as it is.
  if (!bytes) return std::nullopt;
  return TextOf(Core::Decrypt(*bytes));
}

std::string PlayerPrefsEx::EncryptName(const std::string& value) {
  std::string name = EncryptString(value);
  // Base64 can contain "/", which would split a file name into folders. The replacement cannot be
  // undone, since "p", "s", "e" and "d" are Base64 letters too, so names are always derived again
  // from the key and never decoded. This needs Core::Encrypt to give the same bytes for the same
  // key each time.
  for (const auto& [from, to] : kNameLetters) std::replace(name.begin(), name.end(), from, to);
  return name;
}

void PlayerPrefsEx::SetString(const std::string& key, const std::string& value) {
  engine::Prefs::SetString(EncryptName(key), EncryptString(value));
}

std::string PlayerPrefsEx::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string stored = engine::Prefs::GetString(EncryptName(key), defaultValue);
  // For an absent entry the preferences hand back the default, which is plain text and must not go
  // through DecryptString.
  if (stored == defaultValue) return stored;
  if (auto text = DecryptString(stored)) return *text;
  engine::Log::Error("PlayerPrefsEx.GetString: the entry of '{}' is not scrambled text; using the default",
                     key);
  return defaultValue;
}

std::string PlayerPrefsEx::ObjectFileName(const std::string& key) {
  return EncryptName(key) + ".brimel";
}

std::string PlayerPrefsEx::EarlierObjectFileName(const std::string& key) {
  // Uses the Base64 text without the letter replacement, so a "/" in it makes the path lead into a
  // subfolder. It has to stay as it is for earlier files to be found.
  return EncryptString(key) + ".brimel";
}

bool PlayerPrefsEx::SetObjectOf(const std::string& key, const engine::TypeInfo& type, const void* value) {
  engine::WriteContext context;
  engine::Json record = engine::Json::object();
  // The fields go into a plain record; SetObjectJson adds the wrapper, so callers of either method
  // produce the same file layout.
  type.WriteFields(value, record, context);
  return SetObjectJson(key, std::move(record));
}

PlayerPrefsEx::ObjectRead PlayerPrefsEx::GetObjectOf(const std::string& key, const engine::TypeInfo& type,
                                                     void* fresh) {
  return GetObjectJson(key, [&type, fresh](const engine::Json& record, engine::ReadContext& context) {
    // ReadObjectFile has checked only the outermost value; the one inside "obj" can still be a
    // number or a list, and the problem reported here gets the file set aside.
    if (!record.is_object()) {
      context.Problem("the record is not an object");
      return;
    }
    type.ReadFields(fresh, record, context);
  });
}

bool PlayerPrefsEx::SetObjectJson(const std::string& key, engine::Json value) {
  engine::Json wrapper = engine::Json::object();
  wrapper["obj"] = std::move(value);
  return SaveData(ObjectFileName(key), Core::Encrypt(BytesOf(wrapper.dump())));
}

PlayerPrefsEx::ObjectRead PlayerPrefsEx::GetObjectJson(const std::string& key, const ValueReader& read) {
  ObjectRead result = ObjectRead::Missing;
  // The current file first, then the earlier one; an unusable entry is set aside and the next tried.
  for (const auto& [name, wrapped] :
       {std::pair{ObjectFileName(key), true}, {EarlierObjectFileName(key), false}}) {
    const engine::Files::Entry entry = engine::Files::Inspect(FullPath(name));
    // A missing entry leaves `result` alone, so if the current file was set aside and no earlier
    // one exists, the answer is still SetAside and not Missing.
    if (entry.kind == engine::Files::Kind::Missing) continue;
    if (const std::string what = Unusable(entry); !what.empty()) {
      SetAsideAs(name, what);
      result = ObjectRead::SetAside;
      continue;
    }
    // The first name that yields bytes decides the result, whatever ReadObjectFile makes of them.
    if (auto bytes = LoadData(name); bytes && !bytes->empty())
      return ReadObjectFile(name, *bytes, wrapped, read);
  }
  return result;
}

bool PlayerPrefsEx::SaveData(const std::string& path, const Bytes& data) {
  if (!SafeRelative(path)) {
    engine::Log::Error("Can't save the file: '{}' leaves the data folder", path);
    return false;
  }
  const std::string full = FullPath(path);
  std::string error;
  // A folder (or a pipe, a device) in the save's place would refuse this save and every later one.
  if (const engine::Files::Entry entry = engine::Files::Inspect(full);
      entry.kind == engine::Files::Kind::Folder || entry.kind == engine::Files::Kind::Other) {
    // If the entry cannot be moved, the write below is still tried and reports its own failure.
    if (const auto kept = engine::Files::SetAside(full, &error))
      engine::Log::Error("PlayerPrefsEx.SaveData: '{}' was {}; kept as '{}', saving afresh", path, entry.what,
                         fs::path(*kept).filename().string());
  }
  // Success and failure are both reported under the same "saves" name, so a later good save
  // follows up an earlier failure.
  if (!engine::Files::WriteAtomic(full, data, &error)) {
    engine::SaveFailures::Failed("saves", error);
    return false;
  }
  engine::SaveFailures::Succeeded("saves");
  return true;
}

std::optional<PlayerPrefsEx::Bytes> PlayerPrefsEx::LoadData(const std::string& path) {
  if (!SafeRelative(path)) {
    engine::Log::Error("Can't read file: '{}' leaves the data folder", path);
    return std::nullopt;
  }
  const std::string full = FullPath(path);
  // A missing file is an ordinary case and returns nullopt without a log entry; other read
  // failures are logged.
  if (engine::Files::Inspect(full).kind == engine::Files::Kind::Missing) return std::nullopt;
  std::string error;
  auto bytes = engine::Files::ReadRegular(full, kMaxFileBytes, &error);
  if (!bytes) engine::Log::Error("Can't read file: {}", error);
  return bytes;
}

void PlayerPrefsEx::ClearData() {
  for (const std::string& folder :
       {engine::Paths::PersistentDataPath(), engine::Paths::TemporaryCachePath()}) {
    std::error_code ec;
    // Entries are collected before anything is deleted, because it is unspecified whether a
    // directory iterator notices removals made while it runs. A link to a folder goes into
    // `files`, so only the link is removed and its target stays.
    std::vector<fs::path> files, folders;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code kindError;
      (it->is_directory(kindError) && !it->is_symlink(kindError) ? folders : files).push_back(it->path());
    }
    for (const fs::path& file : files) {
      // Each removal has its own error code, which is ignored, so one entry that cannot be deleted
      // does not stop the rest. The two top folders themselves remain.
      std::error_code removeError;
      fs::remove(file, removeError);
    }
    for (const fs::path& sub : folders) {
      std::error_code removeError;
      fs::remove_all(sub, removeError);
    }
  }
}

}  // namespace Brimel
