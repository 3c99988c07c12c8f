/*
 * Gathers the root object of every template wanted into one list, then hands them to the renderer
 * one by one, waiting a frame after each. All the fetching is done before the first wait; only the
 * renderer's work is spread over frames. A prefab without a root may enter the list as null and is
 * skipped there.
 */
#include "gameplay/ContentWarmup.h"

#include <vector>

#include "config/KelFactory.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroDecal.h"
#include "gameplay/LevelCreator.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/Renderer.h"

namespace Kel {

namespace {

const engine::GameObject* RootOf(const std::shared_ptr<engine::Prefab>& prefab) {
  return prefab ? prefab->Root() : nullptr;
}

// The result does not own the prefab: the shared pointer from Load ends with this call, so the
// root stays good only while something else keeps the prefab loaded.
const engine::GameObject* TemplateAt(const char* path) {
  return RootOf(engine::Service<engine::ResourceStore>().Load<engine::Prefab>(path));
}

// The templates a ball brings along that are not below it: its burst and its splash.
void AddBallExtras(const engine::GameObject* ball, std::vector<const engine::GameObject*>& out) {
  if (!ball) return;
  if (const Hero* hero = ball->GetComponent<Hero>()) out.push_back(RootOf(hero->explosion));
  std::vector<HeroDecal*> splashers;
  ball->GetComponentsInChildren(splashers, true);
  for (const HeroDecal* splasher : splashers) out.push_back(RootOf(splasher->toInstantiate));
}

}  // namespace

engine::Routine ContentWarmup::PrepareWhileLoading(int level, int heroId, int boostId) {
  engine::Renderer* renderer = engine::ServiceIfAny<engine::Renderer>();
  // Without a usable renderer the routine ends before anything is loaded.
  if (!renderer || renderer->IsNull()) co_return;
  std::vector<const engine::GameObject*> templates;
  const int theme = LevelCreator::ChooseTheme(level);
  const int obstacles = static_cast<int>(KelFactory::Obstacles::GetFilesByTheme(theme).size());
  for (int i = 0; i < obstacles; ++i) templates.push_back(KelFactory::Obstacles::Get(theme, i));
  templates.push_back(TemplateAt(KelFactory::kLevelEnd));
  templates.push_back(TemplateAt(KelFactory::kCenterCylinder));
  templates.push_back(TemplateAt(KelFactory::kGem));
  const engine::GameObject* ball = KelFactory::Heros::Get(heroId);
  templates.push_back(ball);
  AddBallExtras(ball, templates);
  templates.push_back(KelFactory::Boosts::Get(boostId));
  for (const engine::GameObject* root : templates) {
    // A null root costs no frame, as the wait comes only after a real template.
    if (!root) continue;
    // The renderer is asked again each frame: a window closed meanwhile takes it away.
    if (engine::Renderer* live = engine::ServiceIfAny<engine::Renderer>()) live->Prepare(*root);
    co_await engine::Wait::NextFrame();
  }
}

}  // namespace Kel
