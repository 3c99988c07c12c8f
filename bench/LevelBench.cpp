// Level generation: planning and cloning a generated level of 100 obstacles of 12 pieces each (with
// renderers, parts and gem spots), the end obstacle and the central cylinder, as the playground does
// while a screen changes.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/PlayGround.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

namespace {

void BM_GenerateLevel100(benchmark::State& state) {
  engine::Log::SetConsole(false);
  testing_support::ForgetConfigState();  // another benchmark may have loaded the real configuration
  testing_support::FakeDevice device;
  testing_support::TestApp app{testing_support::TestApp::Options{testing_support::Fixture("levelbench")}};
  Kel::PlayGround* playground = Kel::PlayGround::Instance();
  constexpr int kLevel = 10;
  size_t allocations = 0, calls = 0, obstacles = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    engine::GameObject* stack = engine::GameObject::Create("ObstaclesParent");
    stack->transform->SetParent(playground->transform, false);
    const int theme = Kel::LevelCreator::ChooseTheme(kLevel);
    const auto built = Kel::LevelCreator::CreateObstacles(kLevel, theme, stack->transform);
    Kel::LevelCreator::CreateCenteralCylinder(static_cast<int>(built.size()) - 1, stack->transform);
    allocations += bench::AllocationCount() - before;
    obstacles = built.size() - 1;
    ++calls;
    state.PauseTiming();
    while (playground->transform->ChildCount() > 0)
      engine::DestroyImmediate(playground->transform->GetChild(0)->gameObject);
    state.ResumeTiming();
  }
  state.counters["obstacles"] = static_cast<double>(obstacles);
  state.counters["allocs/level"] = static_cast<double>(allocations) / static_cast<double>(calls);
  testing_support::ForgetConfigState();
}
BENCHMARK(BM_GenerateLevel100)->Unit(benchmark::kMillisecond);

}  // namespace
