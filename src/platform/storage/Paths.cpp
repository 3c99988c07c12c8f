/*
 * Works out the data root once and derives the other folders and file names from it. The getters
 * configure the platform's folder themselves when no root is set yet, so Configure with a chosen
 * root belongs before the first use of them.
 */
#include "platform/storage/Paths.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

namespace {

struct Folders {
  std::string root, persistent, cache;
};

Folders& Get() {
  // Built on the first call, so it is ready even during static initialisation.
  static Folders folders;
  return folders;
}

std::string PlatformRoot() {
  if (char* path = SDL_GetPrefPath("", "Ringfall")) {
    std::string result(path);
    SDL_free(path);
    // The slash goes because callers append "/files" and the like.
    if (!result.empty() && result.back() == '/') result.pop_back();
    return result;
  }
  return (std::filesystem::temp_directory_path() / "ringfall").string();
}

}  // namespace

void Paths::Configure(const std::string& dataRoot) {
  Folders& f = Get();
  f.root =
      dataRoot.empty() ? PlatformRoot() : std::filesystem::absolute(dataRoot).lexically_normal().string();
  // A root given as "data/" keeps its slash through normalisation; the size test spares "/"
  // itself.
  if (f.root.size() > 1 && f.root.back() == '/') f.root.pop_back();
  f.persistent = f.root + "/files";
  f.cache = f.root + "/cache";
  std::error_code ec;
  std::filesystem::create_directories(f.persistent, ec);
  std::filesystem::create_directories(f.cache, ec);
}

const std::string& Paths::DataRoot() {
  if (Get().root.empty()) Configure({});
  // The reference is to shared state: a later Configure changes the text behind it.
  return Get().root;
}

const std::string& Paths::PersistentDataPath() {
  // Called for its effect: it fills in `persistent` when nothing is configured yet.
  DataRoot();
  return Get().persistent;
}

const std::string& Paths::TemporaryCachePath() {
  DataRoot();
  return Get().cache;
}

std::string Paths::PreferencesFile() {
  return DataRoot() + "/prefs.sqlite";
}

std::string Paths::LogFile() {
  return DataRoot() + "/ringfall.log";
}

std::string Paths::AnalyticsFile() {
  return DataRoot() + "/analytics.jsonl";
}

std::string Paths::RemoteValuesFile() {
  return DataRoot() + "/remote-values.json";
}

}  // namespace engine
