// Rendering costs on the CPU: a frame of the benchmark tower (100 turning rings of 12 pieces: the scene
// update, then the plan of what the camera draws, culling, detail levels and occlusion included), the
// plan alone, the UI of the showcase laid out, and a frame of 20 particle bursts. Allocations are
// counted per frame or per call; the steady state makes none.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPlan.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiPlan.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

// The per-frame render work the headless harness leaves out: planning the main camera's frame and the UI.
class PlanEveryFrame final : public EngineSystem {
 public:
  void Render() override {
    if (Camera* camera = Camera::Main()) plan.Build(*camera);
    ui.Build(atlas);
  }
  RenderPlan plan;
  UiAtlas atlas;
  UiPlan ui;
};

void BM_TowerFrame(benchmark::State& state) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  app.GetEngine().LoadScene("Scenes/Tower100");
  PlanEveryFrame planner;
  app.GetEngine().AddSystem(&planner);
  app.Step(5);
  bench::MeasureFrames(state, app);
  state.counters["drawn"] = static_cast<double>(planner.plan.DrawCount());
  state.counters["occluded"] = static_cast<double>(planner.plan.OccludedCount());
  app.GetEngine().RemoveSystem(&planner);
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMicrosecond);

void BM_TowerPlan(benchmark::State& state) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  app.GetEngine().LoadScene("Scenes/Tower100");
  app.Step(5);
  RenderPlan plan;
  Camera* camera = Camera::Main();
  plan.Build(*camera);
  size_t allocations = 0, calls = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    plan.Build(*camera);
    allocations += bench::AllocationCount() - before;
    ++calls;
  }
  state.counters["allocs/call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_TowerPlan)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseUi(benchmark::State& state) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  app.GetEngine().LoadScene("Scenes/Showcase");
  app.Step(2);
  UiAtlas atlas;
  UiPlan ui;
  ui.Build(atlas);
  size_t allocations = 0, calls = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    ui.Build(atlas);
    allocations += bench::AllocationCount() - before;
    ++calls;
  }
  state.counters["allocs/call"] = static_cast<double>(allocations) / static_cast<double>(calls);
  state.counters["quads"] = static_cast<double>(ui.vertices.size() / 4);
}
BENCHMARK(BM_ShowcaseUi)->Unit(benchmark::kMicrosecond);

void BM_TwentyBursts(benchmark::State& state) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  for (int i = 0; i < 20; ++i) {
    auto* system = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    system->main.duration = 1;
    system->main.startLifetime = MinMaxCurve::Between(0.6f, 1.0f);
    system->main.gravityModifier = MinMaxCurve(0.4f);
    system->emission.rateOverTime = MinMaxCurve(0);
    system->emission.bursts = {ParticleBurst(0, 50)};
    system->colorOverLifetime.enabled = true;
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size = MinMaxCurve::FromCurve(AnimationCurve::Linear(0, 1, 1, 0));
  }
  app.Step(5);
  bench::MeasureFrames(state, app);
}
BENCHMARK(BM_TwentyBursts)->Unit(benchmark::kMicrosecond);

}  // namespace
