// UI costs: finding the element under the pointer in a large screen (by the event system, and by the
// polled pointer event), a frame of dragging a long list, laying out a label whose text changes every
// frame (a counter, also with best fit shrinking it into a narrow pill, and that pill's label when
// nothing changed), and a frame of gems and keys flying into their counters, the UI laid out.
// Allocations are counted per call or per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "FrameLoop.h"
#include "frame/EventSystemEx.h"
#include "frame/UiResourceParticle.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiPlan.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "showcase/ShowcaseResourceBurst.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace testing_support;

namespace {

struct QuietUi {
  QuietUi() { Log::SetConsole(false); }
};

// 50 panels of 10 labelled buttons: 1,050 UI objects.
void BuildScreen(Canvas* canvas) {
  for (int p = 0; p < 50; ++p) {
    RectTransform* panel = MakeRect(canvas->transform, "Panel", {0, 0}, {700, 1200});
    for (int b = 0; b < 10; ++b) {
      Image* image = MakeImage(panel, "Button", {0, -500.0f + b * 110}, {600, 90});
      image->gameObject->AddComponent<Button>();
      MakeRect(image->transform, "Label", {0, 0}, {600, 90})->gameObject->AddComponent<Text>()->text = "Play";
    }
  }
}

void BM_RaycastOver1000Elements(benchmark::State& state) {
  static QuietUi quiet;
  TestApp app;
  BuildScreen(MakeCanvas());
  app.Step();
  std::vector<RaycastResult> hits;
  engine::ServiceIfAny<EventSystem>()->RaycastAll({360, 690}, hits);
  size_t allocations = 0, calls = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    engine::ServiceIfAny<EventSystem>()->RaycastAll({360, 690}, hits);
    allocations += bench::AllocationCount() - before;
    ++calls;
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
  state.counters["allocs/call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_RaycastOver1000Elements)->Unit(benchmark::kMicrosecond);

void BM_FrameDraggingAList(benchmark::State& state) {
  static QuietUi quiet;
  TestApp app;
  Canvas* canvas = MakeCanvas();
  Image* view = MakeImage(canvas->transform, "View", {0, 0}, {600, 1000});
  view->gameObject->AddComponent<Mask>();
  auto* scroll = view->gameObject->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect(view->transform, "Content", {0, 0}, {0, 200 * 110}, {0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  scroll->content = content;
  scroll->horizontal = false;
  for (int i = 0; i < 200; ++i) {
    Image* entry = MakeImage(content, "Entry", {0, -55.0f - i * 110}, {560, 100});
    entry->GetRectTransform()->SetAnchorMin({0.5f, 1});
    entry->GetRectTransform()->SetAnchorMax({0.5f, 1});
    entry->gameObject->AddComponent<Button>();
  }
  Input::SetPointer({360, 400}, true);
  app.Step(3);
  float y = 400;
  size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    y = y >= 1000 ? 400 : y + 3;
    Input::SetPointer({360, y}, true);
    const size_t before = bench::AllocationCount();
    app.Step();
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameDraggingAList)->Unit(benchmark::kMicrosecond);

void BM_CounterLabelRelayout(benchmark::State& state) {
  static QuietUi quiet;
  TestApp app;
  Canvas* canvas = MakeCanvas();
  Text* label = MakeRect(canvas->transform, "Gems", {0, 0}, {300, 60})->gameObject->AddComponent<Text>();
  label->text = "1000";
  label->Layout();
  int value = 1000;
  size_t allocations = 0, calls = 0;
  std::string text;
  text.reserve(16);
  for (auto _ : state) {
    value = value >= 9999 ? 1000 : value + 1;
    text.clear();
    for (int v = value; v > 0; v /= 10) text.insert(text.begin(), static_cast<char>('0' + v % 10));
    const size_t before = bench::AllocationCount();
    label->SetText(text);
    benchmark::DoNotOptimize(label->PreferredWidth());
    benchmark::DoNotOptimize(label->Layout().lines.data());
    allocations += bench::AllocationCount() - before;
    ++calls;
  }
  state.counters["allocs/call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_CounterLabelRelayout)->Unit(benchmark::kMicrosecond);

// A seven-digit counter in a pill too narrow for it at its own size: each new value searches the size
// that fits again.
void BM_BestFitCounterRelayout(benchmark::State& state) {
  static QuietUi quiet;
  TestApp app;
  Canvas* canvas = MakeCanvas();
  Text* label = MakeRect(canvas->transform, "Gems", {0, 0}, {100, 68})->gameObject->AddComponent<Text>();
  label->fontSize = 40;
  label->fontStyle = FontStyle::Bold;
  label->bestFit = true;
  label->minFontSize = 18;
  label->text = "1000000";
  label->Layout();
  int value = 1000000;
  size_t allocations = 0, calls = 0;
  std::string text;
  text.reserve(16);
  for (auto _ : state) {
    value = value >= 9999999 ? 1000000 : value + 1;
    text.clear();
    for (int v = value; v > 0; v /= 10) text.insert(text.begin(), static_cast<char>('0' + v % 10));
    const size_t before = bench::AllocationCount();
    label->SetText(text);
    benchmark::DoNotOptimize(label->Layout().lines.data());
    allocations += bench::AllocationCount() - before;
    ++calls;
  }
  state.counters["allocs/call"] = static_cast<double>(allocations) / static_cast<double>(calls);
  state.counters["size"] = label->FittedFontSize();
}
BENCHMARK(BM_BestFitCounterRelayout)->Unit(benchmark::kMicrosecond);

// The same label on a frame where neither its text nor its rect changed: what drawing it asks.
void BM_BestFitLabelUnchanged(benchmark::State& state) {
  static QuietUi quiet;
  TestApp app;
  Canvas* canvas = MakeCanvas();
  Text* label = MakeRect(canvas->transform, "Gems", {0, 0}, {100, 68})->gameObject->AddComponent<Text>();
  label->fontSize = 40;
  label->fontStyle = FontStyle::Bold;
  label->bestFit = true;
  label->minFontSize = 18;
  label->text = "9876543";
  label->Layout();
  size_t allocations = 0, calls = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    benchmark::DoNotOptimize(label->GetFont().get());
    benchmark::DoNotOptimize(label->Layout().lines.data());
    benchmark::DoNotOptimize(label->LinePosition(0));
    allocations += bench::AllocationCount() - before;
    ++calls;
  }
  state.counters["allocs/call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_BestFitLabelUnchanged)->Unit(benchmark::kMicrosecond);

void BM_PollPointerEventOver1000Elements(benchmark::State& state) {
  static QuietUi quiet;
  TestApp app;
  BuildScreen(MakeCanvas());
  app.Step();
  Input::SetPointer({360, 690}, false);
  std::unique_ptr<PointerEventData> cached;
  Brimel::EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  size_t allocations = 0, calls = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    PointerEventData& event =
        Brimel::EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
    allocations += bench::AllocationCount() - before;
    ++calls;
    benchmark::DoNotOptimize(&event);
  }
  state.counters["hit"] = cached->pointerCurrentRaycast.IsValid() ? 1 : 0;
  state.counters["allocs/call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_PollPointerEventOver1000Elements)->Unit(benchmark::kMicrosecond);

// Lays the UI out every frame, as the renderer does (the headless harness leaves it out).
class LayOutUiEveryFrame final : public EngineSystem {
 public:
  void Render() override { ui.Build(atlas); }
  UiAtlas atlas;
  UiPlan ui;
};

// The GemBurst scene: 14 gems and 3 keys burst every 3 seconds and fly for about 1.2 seconds into their
// counters, which count them in. Frames of 1/60 s over many bursts, after 40 seconds to warm up (every
// digit has been shown by the counters, so its glyph is in the atlas).
void BM_GemBurstFrame(benchmark::State& state) {
  static QuietUi quiet;
  TestApp app;
  if (!app.GetEngine().LoadScene("Scenes/GemBurst"))
    return state.SkipWithError("Scenes/GemBurst did not load");
  LayOutUiEveryFrame layout;
  app.GetEngine().AddSystem(&layout);
  // Three-digit counts throughout: a label that gains a digit grows its glyph list once, which is not
  // the cost of a frame.
  app.Find("Canvas/Keys")->GetComponent<Brimel::ShowcaseResourceBurst>()->balance = 100;
  app.Step(2400);
  bench::MeasureFrames(state, app);
  const auto* gems = app.Find("Canvas/Gems/Icon/Flight")->GetComponent<Brimel::UiResourceParticle>();
  state.counters["flying"] = static_cast<double>(gems->quads.size());
  state.counters["quads"] = static_cast<double>(layout.ui.vertices.size() / 4);
  app.GetEngine().RemoveSystem(&layout);
}
BENCHMARK(BM_GemBurstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
