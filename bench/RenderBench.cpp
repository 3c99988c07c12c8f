// Rendering costs on the CPU: a frame of the benchmark tower (100 turning rings of 12 pieces: the scene
// update, then the plan of what the camera draws, culling, detail levels and occlusion included), the
// plan alone, the UI of the showcase laid out, the UI of a counter pulsing in size while its digits change,
// and a frame of 20 particle bursts. Allocations are
// counted per frame or per call; the steady state makes none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocationCounter.h"
#include "FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPlan.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiPlan.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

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
  if (!app.GetEngine().LoadScene("Scenes/Tower100"))
    return state.SkipWithError("Scenes/Tower100 did not load");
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
  if (!app.GetEngine().LoadScene("Scenes/Tower100"))
    return state.SkipWithError("Scenes/Tower100 did not load");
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
  if (!app.GetEngine().LoadScene("Scenes/Showcase"))
    return state.SkipWithError("Scenes/Showcase did not load");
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

// A gem counter pulsing between 0.9 and 1.1 of its size while its digits change, beside a still label:
// the UI is laid out once a frame, after enough frames that every size it goes through has been seen.
void BM_PulsingCounterUi(benchmark::State& state) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  Canvas* canvas = testing_support::MakeCanvas();
  RectTransform* rect = testing_support::MakeRect(canvas->transform, "Gems", {0, 500}, {600, 100});
  auto* counter = rect->gameObject->AddComponent<Text>();
  counter->fontSize = 64;
  counter->alignment = TextAnchor::MiddleCenter;
  auto* still = testing_support::MakeRect(canvas->transform, "Level", {0, 300}, {600, 100})
                    ->gameObject->AddComponent<Text>();
  still->text = "Level 12";
  UiAtlas atlas;
  UiPlan ui;
  const std::string digits = "0123456789";
  std::string text;
  text.reserve(16);
  int frame = 0;
  auto nextFrame = [&] {
    const float s = 1.0f + 0.1f * std::sin(static_cast<float>(frame) * 0.37f);
    rect->SetLocalScale(glm::vec3(s, s, 1));
    const size_t first = static_cast<size_t>((frame / 7) % 10);
    text.assign(digits, first);
    text.append(digits, 0, first);
    counter->SetText(text);
    ++frame;
  };
  for (int i = 0; i < 600; ++i) {
    nextFrame();
    ui.Build(atlas);
  }
  size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    nextFrame();
    const size_t before = bench::AllocationCount();
    ui.Build(atlas);
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["quads"] = static_cast<double>(ui.vertices.size() / 4);
}
BENCHMARK(BM_PulsingCounterUi)->Unit(benchmark::kMicrosecond);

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
