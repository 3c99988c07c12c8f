// Level generation: planning and cloning a generated level of 100 obstacles of 12 pieces each (with
// renderers, parts, gem spots and their disabled trigger colliders), the end obstacle and the central
// cylinder, then putting the top ring's triggers into the physics world, as the playground does while a
// screen changes. The second run does the same with the shipped content's longest level.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/PlayGround.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

namespace {

// Switches on the colliders of the top ring, the only ring whose triggers play uses.
void EnableTopRing(const Kel::LevelCreator::ObstacleList& built, std::vector<engine::Collider*>& colliders) {
  if (built.empty() || !built.front()) return;
  colliders.clear();
  built.front()->gameObject->GetComponentsInChildren(colliders, true);
  for (engine::Collider* c : colliders) c->SetEnabled(true);
}

void GenerateLevel(benchmark::State& state, const std::string& resources, int level) {
  engine::Log::SetConsole(false);
  testing_support::FakeDevice device;
  testing_support::TestApp app{testing_support::TestApp::Options{resources}};
  Kel::PlayGround* playground = Kel::PlayGround::Instance();
  std::vector<engine::Collider*> colliders;
  size_t allocations = 0, calls = 0, obstacles = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    engine::GameObject* stack = engine::GameObject::Create("ObstaclesParent");
    stack->transform->SetParent(playground->transform, false);
    const int theme = Kel::LevelCreator::ChooseTheme(level);
    const auto built = Kel::LevelCreator::CreateObstacles(level, theme, stack->transform);
    Kel::LevelCreator::CreateCenteralCylinder(static_cast<int>(built.size()) - 1, stack->transform);
    EnableTopRing(built, colliders);
    allocations += bench::AllocationCount() - before;
    obstacles = built.size() - 1;
    ++calls;
    state.PauseTiming();
    // The frame after a build starts what it woke, emptying the scene's start list; without it the
    // list would grow over every timed build, which the game never sees.
    engine::LiveScene().StartPending();
    while (playground->transform->ChildCount() > 0)
      engine::DestroyImmediate(playground->transform->GetChild(0)->gameObject);
    state.ResumeTiming();
  }
  state.counters["obstacles"] = static_cast<double>(obstacles);
  state.counters["allocs/level"] = static_cast<double>(allocations) / static_cast<double>(calls);
}

void BM_GenerateLevel100(benchmark::State& state) {
  GenerateLevel(state, testing_support::Fixture("levelbench"), 10);
}
BENCHMARK(BM_GenerateLevel100)->Unit(benchmark::kMillisecond);

// Level 163 is the longest of the shipped levels up to 400 (78 rings).
void BM_GenerateShippedLevel163(benchmark::State& state) {
  GenerateLevel(state, testing_support::RealResources(), 163);
}
BENCHMARK(BM_GenerateShippedLevel163)->Unit(benchmark::kMillisecond);

}  // namespace
