// level N [--json]: builds level N headless as the game would (the first level of a run, on a fresh
// data folder, so only the resource tree decides) and prints its theme, whether it is designed, its top
// difficulty, the segments picked, every obstacle top first (name, template, turn, height, gems), the end
// obstacle last, and the central cylinder. The same N gives the same stack on every run; which packs
// carry gems is drawn anew each time.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Command.h"
#include "ScratchEngine.h"
#include "config/KelFactory.h"
#include "config/SegmentConfig.h"
#include "gameplay/Gem.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PlayGround.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace {

using Kel::KelFactory;
using Kel::LevelCreator;

// One printed row, copied out of a live obstacle by Build, so both printers work from plain
// strings and numbers.
struct ObstacleLine {
  std::string name, templateName;
  float rotation = 0, y = 0;
  bool gems = false;
};

struct LevelReport {
  int level = 0, theme = 0;
  LevelCreator::Plan plan;
  // Runs parallel to plan.segments: TemplateNames pushes one path per pick, and both printers
  // index the two lists with the same i.
  std::vector<std::string> segmentPaths;
  std::vector<ObstacleLine> obstacles;
  float cylinderScaleY = 0, cylinderY = 0;
};

// The turn about the vertical axis in 0..360 degrees.
float TurnOf(const engine::Transform* t) {
  // For a turn about the vertical axis, y and w hold the sine and cosine of half the angle, so the
  // arctangent is doubled. A turn of 270 has y 0.707 and w -0.707, which gives 135 and then 270.
  const glm::quat q = t->LocalRotation();
  float degrees = std::fmod(glm::degrees(2.0f * std::atan2(q.y, q.w)), 360.0f);
  // A turn of -90 comes out of fmod still negative and becomes 270 here.
  if (degrees < 0) degrees += 360;
  // Float noise can leave a zero turn just below zero, which the line above lifts to nearly 360.
  // Anything within 0.001 of a full turn is reported as 0.
  return std::fabs(degrees - 360) < 1e-3f ? 0 : degrees;
}

bool CarriesGems(const Kel::Obstacle* obstacle) {
  // Entries of the parts list may be null and are passed over; the first part with a gem settles
  // the answer.
  for (const auto& part : obstacle->parts)
    if (part && part->gem) return true;
  return false;
}

// The template of every obstacle the plan stacks, in stacking order (packs without a usable template
// are skipped, as the generator skips them).
std::vector<std::string> TemplateNames(const LevelCreator::Plan& plan, int theme,
                                       std::vector<std::string>& segmentPaths) {
  std::vector<std::string> names;
  const auto obstacleFiles = KelFactory::Obstacles::GetFilesByTheme(theme);
  for (const LevelCreator::SegmentPick& pick : plan.segments) {
    const auto files = KelFactory::Segments::GetFilesByDifficulty(theme, pick.difficulty);
    // The id wraps around the number of files, so id 7 among 3 files names the file at index 1.
    // The path is pushed before the checks that can skip a segment, and is empty when there are no
    // files, so that segmentPaths keeps one entry per pick.
    segmentPaths.push_back(files.empty() ? "" : files[static_cast<size_t>(pick.id) % files.size()].path);
    const auto segment = KelFactory::Segments::Get(theme, pick.difficulty, pick.id);
    if (!segment) continue;
    for (const auto& pack : segment->packs) {
      engine::GameObject* root = KelFactory::Obstacles::Get(theme, pack.obstacleId);
      if (!root || !root->GetComponent<Kel::Obstacle>()) continue;
      const size_t n = obstacleFiles.size();
      // The remainder is taken twice because C++ keeps the sign of a negative number: id -1 among
      // 5 files gives -1, then 4, the last file.
      const std::string& name =
          obstacleFiles[static_cast<size_t>(((pack.obstacleId % static_cast<int>(n)) + static_cast<int>(n)) %
                                            static_cast<int>(n))]
              .name;
      // The name is repeated for each obstacle of the pack, because Build looks names up by an
      // obstacle's place in the stack, not by its pack.
      for (int i = 0; i < pack.obstaclesCount; ++i) names.push_back(name);
    }
  }
  return names;
}

// Needs a running engine, since it creates game objects and hangs the stack under the PlayGround
// instance. The stack object comes first because both the obstacles and the cylinder are created
// under its transform.
LevelReport Build(int level) {
  LevelReport report;
  report.level = level;
  // The playground's layout: the turning stack under "ObstaclesParent", the end obstacle beside it.
  engine::GameObject* stack = engine::GameObject::Create("ObstaclesParent");
  stack->transform->SetParent(Kel::PlayGround::Instance()->transform, false);

  report.theme = LevelCreator::ChooseTheme(level);
  report.plan = LevelCreator::PlanLevel(level, report.theme);
  // CreateObstacles is given the level and theme but not this plan, so the names are worked out
  // separately and joined to the obstacles by index. That holds only while TemplateNames skips and
  // repeats packs the way the generator does.
  const std::vector<std::string> templates = TemplateNames(report.plan, report.theme, report.segmentPaths);
  const LevelCreator::ObstacleList obstacles =
      LevelCreator::CreateObstacles(level, report.theme, stack->transform);
  for (size_t i = 0; i < obstacles.size(); ++i) {
    const Kel::Obstacle* o = obstacles[i].Get();
    // A skipped entry still uses up its index, so the obstacles after it keep their own template
    // names.
    if (!o) continue;
    // The last entry is the end obstacle, which has no pack in the plan and so gets a fixed label.
    // A "?" marks an obstacle beyond the end of the name list, a sign that plan and stack differ.
    const bool end = i + 1 == obstacles.size();
    report.obstacles.push_back({o->gameObject->name,
                                end ? "LevelEnd" : (i < templates.size() ? templates[i] : "?"),
                                TurnOf(o->transform), o->transform->LocalPosition().y, CarriesGems(o)});
  }
  // The count passed leaves out the end obstacle: 41 entries make a cylinder for 40. Without a
  // cylinder the report keeps its zeros.
  if (engine::Transform* cylinder =
          LevelCreator::CreateCenteralCylinder(static_cast<int>(obstacles.size()) - 1, stack->transform)) {
    report.cylinderScaleY = cylinder->LocalScale().y;
    report.cylinderY = cylinder->LocalPosition().y;
  }
  return report;
}

std::string ShortNumber(float value) {
  // Uses the same conversion as PrintJson, so a segment's turn reads the same in both outputs.
  return engine::FloatToJson(value).dump();
}

void PrintText(const LevelReport& r) {
  std::cout << "level " << r.level << ": theme " << r.theme << ", "
            << (r.plan.designed ? "designed" : "generated") << ", max difficulty " << r.plan.maxDifficulty
            << ", " << r.plan.segments.size() << " segments\n";
  for (size_t i = 0; i < r.plan.segments.size(); ++i) {
    const auto& s = r.plan.segments[i];
    std::cout << fmt::format("  segment {}: difficulty {}, id {}, turn {} ({})\n", i, s.difficulty, s.id,
                             ShortNumber(s.rotationOffset), r.segmentPaths[i]);
  }
  for (const ObstacleLine& o : r.obstacles)
    std::cout << fmt::format("  {:<13} {:<28} rotation {:>7.2f}  y {:>8.3f}{}\n", o.name, o.templateName,
                             o.rotation, o.y, o.gems ? "  gems" : "");
  std::cout << fmt::format("  cylinder: scale y {:.3f}, y {:.3f}\n", r.cylinderScaleY, r.cylinderY);
}

void PrintJson(const LevelReport& r) {
  engine::Json out = engine::Json::object();
  out["level"] = r.level;
  out["theme"] = r.theme;
  out["designed"] = r.plan.designed;
  out["maxDifficulty"] = r.plan.maxDifficulty;
  engine::Json segments = engine::Json::array();
  for (size_t i = 0; i < r.plan.segments.size(); ++i) {
    const auto& s = r.plan.segments[i];
    segments.push_back({{"difficulty", s.difficulty},
                        {"id", s.id},
                        {"rotationOffset", engine::FloatToJson(s.rotationOffset)},
                        {"path", r.segmentPaths[i]}});
  }
  out["segments"] = std::move(segments);
  engine::Json obstacles = engine::Json::array();
  // Turns are rounded to 3 decimals and heights to 4, which keeps float noise out of the output:
  // 89.99996 is written as 90.
  for (const ObstacleLine& o : r.obstacles)
    obstacles.push_back({{"name", o.name},
                         {"template", o.templateName},
                         {"rotation", engine::FloatToJson(std::round(o.rotation * 1000) / 1000)},
                         {"y", engine::FloatToJson(std::round(o.y * 10000) / 10000)},
                         {"gems", o.gems}});
  out["obstacles"] = std::move(obstacles);
  out["cylinder"] = {{"scaleY", engine::FloatToJson(std::round(r.cylinderScaleY * 10000) / 10000)},
                     {"y", engine::FloatToJson(std::round(r.cylinderY * 10000) / 10000)}};
  std::cout << out.dump() << "\n";
}

// Returns 2 for a bad level number, 1 when the resource folder has no themes, and 0 once the
// report is printed.
int RunLevel(const std::string& text, bool json) {
  int level = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  // The number must take up the whole text: "12x" stops at the x and is refused, as are empty text
  // and a value too large for an int. "-3" parses and is caught by the last test.
  if (error != std::errc() || end != text.data() + text.size() || level < 0) {
    std::cerr << "level: '" << text << "' is not a level number (0 or more)\n";
    return 2;
  }
  return tools::WithScratchEngine([&] {
    // Checked inside the work because themes are loaded with the engine up, and before Build has
    // to choose one.
    if (KelFactory::Themes::All().empty()) {
      std::cerr << "level: " << tools::ResourceRoot() << " has no themes in " << KelFactory::kThemesFolder
                << "\n";
      return 1;
    }
    const LevelReport report = Build(level);
    json ? PrintJson(report) : PrintText(report);
    return 0;
  });
}

}  // namespace

RINGFALL_CLI_COMMAND("level", "build level N as the game would and print its stack",
                     [](CLI::App& app) -> std::function<int()> {
                       // The option values are shared because this setup function returns before
                       // the command line is parsed; the returned action keeps them alive until it
                       // runs. N is kept as text so that RunLevel does the parsing and words the
                       // refusal.
                       auto number = std::make_shared<std::string>();
                       auto json = std::make_shared<bool>(false);
                       app.add_option("N", *number, "the level number, from 0")->required();
                       app.add_flag("--json", *json, "print one JSON object");
                       return [number, json] { return RunLevel(*number, *json); };
                     });
