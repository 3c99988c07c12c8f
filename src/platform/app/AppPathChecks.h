// AppPathChecks: the folders and files a run of `ringfall` names, checked before anything starts, so a
// wrong one is one line rather than a run that logs errors and saves nothing. Each check gives "" when
// the path serves, else the problem in one line that starts with the option it concerns.
#pragma once

#include <string>

namespace engine {

// The data folder must be a folder, or one that can be made.
std::string DataDirProblem(const std::string& dataDir);
// The resource folder ("" for the built-in one) must exist.
std::string ResourcesProblem(const std::string& resources);
// The first scene must be a scene of the resource folder ("" for the built-in one).
std::string SceneProblem(const std::string& resources, const std::string& scene);

}  // namespace engine
