#include "platform/storage/Paths.h"

#include <SDL.h>

#include <filesystem>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SaveFailures.h"

namespace engine {

namespace {

struct Folders {
  std::string root, persistent, cache, videos;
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

std::vector<std::string> Paths::Configure(const std::string& dataRoot) {
  Folders& f = Get();
  f.root =
      dataRoot.empty() ? PlatformRoot() : std::filesystem::absolute(dataRoot).lexically_normal().string();
  if (f.root.size() > 1 && f.root.back() == '/') f.root.pop_back();
  f.persistent = f.root + "/files";
  f.cache = f.root + "/cache";
  f.videos = f.persistent + "/videos";
  SaveFailures::Reset();
  std::error_code ec;
  std::filesystem::create_directories(f.root, ec);
  // A file (or a pipe, a link to nowhere) where a folder belongs would fail every save of every run:
  // it is kept aside like a save that does not parse, and the folder made.
  std::vector<std::string> problems;
  for (const std::string* folder : {&f.persistent, &f.cache}) {
    std::string kept, error;
    if (!Files::EnsureFolder(*folder, &kept, &error)) {
      // A folder that refuses to be made is a data folder that refuses saves: said once, with them.
      SaveFailures::Failed("folders", error);
    } else if (!kept.empty()) {
      problems.push_back(fmt::format("Paths: {} was no folder; kept as '{}', and a fresh folder made",
                                     *folder, std::filesystem::path(kept).filename().string()));
    }
  }
  return problems;
}

const std::string& Paths::DataRoot() {
  if (Get().root.empty()) {
    for (const std::string& problem : Configure({})) Log::Error("{}", problem);
  }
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

const std::string& Paths::VideoCachePath() {
  DataRoot();
  return Get().videos;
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
