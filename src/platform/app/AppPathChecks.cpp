/*
 * Tests the paths given on the command line against the disk and puts what is wrong with them into
 * words, an empty string meaning nothing is. The resource and scene checks get their root from one
 * helper, so both look at the same folder. The data folder check also changes the disk: it makes
 * the folder when it is absent.
 */
#include "platform/app/AppPathChecks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ResourceRoot(const std::string& resources) {
  return resources.empty() ? std::string(RINGFALL_DEFAULT_RESOURCES) : resources;
}

// The scenes of a resource folder: the names of the JSON files under Scenes/, sorted.
std::vector<std::string> SceneNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != ".json") continue;
    // Scenes/Levels/One.json is listed as Levels/One, with forward slashes, the same form
    // SceneProblem joins back into a path.
    names.push_back(fs::relative(it->path(), folder, error).replace_extension().generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string DataDirProblem(const std::string& dataDir) {
  std::error_code error;
  if (fs::exists(dataDir, error) && !fs::is_directory(dataDir, error))
    return "--data-dir wants a folder, not the file '" + dataDir + "'";
  // create_directories also returns false, but with no error, for a folder that is already there,
  // so only both together are a problem.
  if (!fs::create_directories(dataDir, error) && error)
    return "--data-dir cannot make the folder '" + dataDir + "': " + error.message();
  return {};
}

std::string ResourcesProblem(const std::string& resources) {
  const std::string root = ResourceRoot(resources);
  std::error_code error;
  if (fs::is_directory(root, error)) return {};
  if (resources.empty()) return "--resources: the built-in resource folder '" + root + "' is missing";
  const char* what = fs::exists(root, error) ? " (a file)" : " (no such folder)";
  return "--resources wants a resource folder, not '" + resources + "'" + what;
}

std::string SceneProblem(const std::string& resources, const std::string& scene) {
  const fs::path folder = fs::path(ResourceRoot(resources)) / "Scenes";
  std::error_code error;
  // Tried first, so the folder is walked only to word a failure.
  if (fs::is_regular_file(folder / (scene + ".json"), error)) return {};
  const std::vector<std::string> names = SceneNames(folder);
  if (names.empty()) return "--scene wants a scene of '" + folder.string() + "', which holds none";
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return "--scene wants one of " + list + ", not '" + scene + "'";
}

}  // namespace engine
