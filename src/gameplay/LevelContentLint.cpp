// A resource-lint rule: the content that the content factory and level generation rely on is there and
// holds together: hero 0 and boost 0 (the fallbacks) once there are heroes and boosts, at least one
// theme and colour set, obstacles and segments of every difficulty for every theme, segments that name
// obstacles their theme has, designed levels that name themes and segments that exist, and the end
// obstacle, the central cylinder and the gem; every part of an obstacle has its own trigger collider. Trees
// without any level content (tool and test trees) are not game trees and are not checked.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "config/KelFactory.h"
#include "config/LevelConfig.h"
#include "config/ResourceEx.h"
#include "config/SegmentConfig.h"
#include "gameplay/Gem.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"
#include "platform/physics/Collider.h"

namespace Kel {

namespace {

using File = Brimel::ResourceEx::File;

class ContentCheck {
 public:
  explicit ContentCheck(engine::ResourceStore& resources) : store(resources) {
    if (auto catalog = store.Load<Brimel::ResourceEx>("Configs/ResourceEx")) files = catalog->files;
  }

  bool HasLevelContent() const {
    return std::any_of(files.begin(), files.end(), [](const File& f) {
      return f.dire.starts_with(KelFactory::kThemesFolder) || f.dire.starts_with("Game/Segments/") ||
             f.dire.starts_with(KelFactory::kLevelsFolder) ||
             f.dire.starts_with(KelFactory::kLevelsColorsFolder);
    });
  }

  std::vector<std::string> Run() {
    if (!HasLevelContent()) return {};
    CheckFallback(KelFactory::kHerosFolder, "hero");
    CheckFallback(KelFactory::kBoostsFolder, "boost");
    const int themes = static_cast<int>(Folder(KelFactory::kThemesFolder).size());
    if (themes == 0) problems.push_back(std::string("no themes in ") + KelFactory::kThemesFolder);
    if (Folder(KelFactory::kLevelsColorsFolder).empty())
      problems.push_back(std::string("no level colour sets in ") + KelFactory::kLevelsColorsFolder);
    for (int theme = 0; theme < themes; ++theme) CheckTheme(theme);
    CheckDesignedLevels(themes);
    CheckTemplate<Obstacle>(KelFactory::kLevelEnd, "the end obstacle");
    CheckTemplate<engine::Transform>(KelFactory::kCenterCylinder, "the central cylinder");
    CheckTemplate<Gem>(KelFactory::kGem, "the gem");
    return problems;
  }

 private:
  // The catalog's files of exactly that folder, in id order.
  std::vector<File> Folder(const std::string& dire) const {
    std::vector<File> found;
    for (const File& f : files)
      if (f.dire == dire) found.push_back(f);
    std::stable_sort(found.begin(), found.end(),
                     [](const File& a, const File& b) { return a.Id() < b.Id(); });
    return found;
  }

  void CheckFallback(const std::string& dire, const std::string& kind) {
    const std::vector<File> found = Folder(dire);
    if (!found.empty() && found.front().Id() != 0)
      problems.push_back("no " + kind + " with id 0 in " + dire + " (the fallback for unknown ids)");
  }

  template <class T>
  void CheckTemplate(const std::string& path, const std::string& what) {
    if (!store.Exists(path)) {
      problems.push_back(what + " is missing: " + path);
      return;
    }
    auto prefab = store.Load<engine::Prefab>(path);
    if (!prefab || !prefab->Root() || !prefab->Root()->GetComponent<T>()) {
      problems.push_back(path + ": " + what + " needs a " + T::StaticType().name + " on its root");
      return;
    }
    if constexpr (std::is_same_v<T, Obstacle>) CheckParts(path, *prefab->Root());
  }

  // A part reacts to the hero through the collider on its own object, used as a trigger.
  void CheckParts(const std::string& path, const engine::GameObject& root) {
    std::vector<Part*> parts;
    root.GetComponentsInChildren(parts, true);
    for (const Part* part : parts) {
      const engine::Collider* collider = part->gameObject->GetComponent<engine::Collider>();
      if (!collider)
        problems.push_back(path + ": part " + part->gameObject->name + " has no collider for its trigger");
      else if (!collider->isTrigger)
        problems.push_back(path + ": part " + part->gameObject->name + "'s collider is not a trigger");
    }
  }

  void CheckTheme(int theme) {
    const std::string prefabs = KelFactory::ObstaclesFolder(theme);
    const int obstacles = static_cast<int>(Folder(prefabs).size());
    if (obstacles == 0)
      problems.push_back("theme " + std::to_string(theme) + " has no obstacles in " + prefabs);
    for (const File& f : Folder(prefabs)) CheckTemplate<Obstacle>(f.path, "an obstacle");
    for (int d = 1; d <= LevelCreator::kDifficulties; ++d) {
      const std::string dire = KelFactory::SegmentsFolder(theme, d);
      const std::vector<File> segments = Folder(dire);
      if (segments.empty())
        problems.push_back("theme " + std::to_string(theme) + " has no segments in " + dire);
      for (const File& f : segments) CheckSegment(f.path, theme, obstacles);
    }
  }

  void CheckSegment(const std::string& path, int theme, int obstacles) {
    auto segment = store.Load<SegmentConfig>(path);
    if (!segment) return;  // the linter reports unreadable files itself
    if (segment->packs.empty()) problems.push_back(path + ": the segment has no packs");
    for (size_t i = 0; i < segment->packs.size(); ++i) {
      const SegmentConfig::ObstaclePack& pack = segment->packs[i];
      const std::string where = path + ": pack " + std::to_string(i);
      if (pack.obstacleId < 0 || pack.obstacleId >= obstacles)
        problems.push_back(where + " names obstacle " + std::to_string(pack.obstacleId) + ", theme " +
                           std::to_string(theme) + " has " + std::to_string(obstacles));
      if (pack.obstaclesCount < 1)
        problems.push_back(where + " stacks " + std::to_string(pack.obstaclesCount) + " obstacles");
    }
  }

  void CheckDesignedLevels(int themes) {
    for (const File& f : Folder(KelFactory::kLevelsFolder)) {
      auto level = store.Load<LevelConfig>(f.path);
      if (!level) continue;
      if (level->theme < -1 || level->theme >= themes)
        problems.push_back(f.path + ": theme " + std::to_string(level->theme) + " does not exist");
      if (level->segments.empty()) problems.push_back(f.path + ": the level has no segments");
      for (const LevelConfig::SegmentId& s : level->segments) {
        if (s.difficulty < 1 || s.difficulty > LevelCreator::kDifficulties) {
          problems.push_back(f.path + ": difficulty " + std::to_string(s.difficulty) + " is not within 1..5");
          continue;
        }
        // A designed level of no fixed theme can get any theme; check the segment in each it can get.
        for (int theme = 0; theme < themes; ++theme) {
          if (level->theme != -1 && theme != level->theme) continue;
          const int count = static_cast<int>(Folder(KelFactory::SegmentsFolder(theme, s.difficulty)).size());
          if (count > 0 && (s.id < 0 || s.id >= count))
            problems.push_back(f.path + ": segment " + std::to_string(s.id) + " of difficulty " +
                               std::to_string(s.difficulty) + " does not exist in theme " +
                               std::to_string(theme));
        }
      }
    }
  }

  engine::ResourceStore& store;
  std::vector<File> files;
  std::vector<std::string> problems;
};

std::vector<std::string> CheckLevelContent(engine::ResourceStore& store) {
  return ContentCheck(store).Run();
}

}  // namespace

ENGINE_LINT_RULE("level content is complete", CheckLevelContent);

}  // namespace Kel
