/*
 * Builds one level for viewing: Start does all the work once, and Update afterwards only lowers
 * the viewer. Start settles the level index, colours the materials, then hands a spinning parent
 * to LevelCreator to fill. The steps after the build depend on its result, since the last object
 * returned gives both the depth for the materials and the length of the pole. The materials belong
 * to KelFactory and are changed in place, so they are shared state and not copies owned here.
 */
#include "showcase/ShowcaseLevel.h"

#include "config/KelFactory.h"
#include "config/LevelColorConfig.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/Obstacle.h"
#include "platform/app/App.h"
#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "showcase/ShowcaseSpin.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseLevel, "ShowcaseLevel") {
  type.Field("level", &ShowcaseLevel::level)
      .Field("turnSpeed", &ShowcaseLevel::turnSpeed)
      .Field("descend", &ShowcaseLevel::descend)
      .Field("viewer", &ShowcaseLevel::viewer);
}

namespace {

// Each material is optional: a null one is skipped and the others still take their colours.
void ColourLevel(const Kel::LevelColorConfig& colors) {
  Kel::KelFactory::LevelMaterials& m = Kel::KelFactory::Levels::Materials();
  if (m.center) m.center->SetMainColor(colors.centerColor);
  if (m.deathZonePart) {
    m.deathZonePart->SetMainColor(colors.deathZoneColor);
    m.deathZonePart->SetColor("_ColorDown", colors.deathZoneColorDown);
  }
  if (m.breakablePart) {
    m.breakablePart->SetMainColor(colors.breakableColor);
    m.breakablePart->SetColor("_ColorDown", colors.breakableColorDown);
  }
  if (m.skyBox) {
    m.skyBox->SetColor("_BgColor1", colors.skyColor.startColor);
    m.skyBox->SetColor("_BgColor2", colors.skyColor.middleColor);
    m.skyBox->SetColor("_BgColor3", colors.skyColor.endColor);
  }
}

}  // namespace

void ShowcaseLevel::Start() {
  // The option counts from 1 as the game names levels; the scene's level is the level index.
  if (const std::optional<int> chosen = engine::App::Options().level) level = *chosen - 1;
  // Without a colour set for this level the materials keep the colours they have, and the log line
  // says "none".
  const auto colors = Kel::KelFactory::Levels::LevelsColor::Get(level);
  if (colors) ColourLevel(*colors);
  engine::GameObject* stack = engine::GameObject::Create("ObstaclesParent");
  stack->transform->SetParent(transform, false);
  stack->AddComponent<ShowcaseSpin>()->degreesPerSecond = {0, turnSpeed, 0};
  const int theme = Kel::LevelCreator::ChooseTheme(level);
  const auto built = Kel::LevelCreator::CreateObstacles(level, theme, stack->transform);
  // The last entry stands for the bottom of the stack and is not counted as an obstacle, hence the
  // size minus one below. With nothing built there is no bottom to measure, so the pole and the
  // log line are left out too.
  if (built.empty() || !built.back()) return;
  const float downY = built.back()->transform->Position().y;
  Kel::KelFactory::LevelMaterials& m = Kel::KelFactory::Levels::Materials();
  for (const auto& material : {m.breakablePart, m.deathZonePart})
    if (material) material->SetFloat("_DownY", downY);
  Kel::LevelCreator::CreateCenteralCylinder(static_cast<int>(built.size()) - 1, stack->transform);
  engine::Log::Info("ShowcaseLevel: Level {} (index {}, theme {}), {} obstacles, colours {}", level + 1,
                    level, theme, built.size() - 1, colors ? colors->Name() : "none");
}

void ShowcaseLevel::Update() {
  if (descend == 0) return;
  if (engine::Transform* view = viewer.Get()) {
    glm::vec3 p = view->Position();
    // Rings a second times the pitch gives units a second: with `descend` 2, a frame of 0.5 s
    // lowers the viewer by one pitch.
    p.y -= descend * Kel::LevelCreator::Pitch() * engine::Time::DeltaTime();
    view->SetPosition(p);
  }
}

}  // namespace Brimel
