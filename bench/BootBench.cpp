// The frame while the loading popup is up: its contents, the moving dots and their show motions.
#include <benchmark/benchmark.h>

#include "FrameLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/StartupHooks.h"
#include "platform/log/Log.h"
#include "screens/boot/Loading.h"

namespace {

void BM_FrameWithTheLoadingPopup(benchmark::State& state) {
  engine::Log::SetConsole(false);
  testing_support::TestApp app;
  engine::StartupHooks::Run(engine::StartupStage::BeforeSceneLoad);
  if (!app.GetEngine().LoadScene("Scenes/Main")) return state.SkipWithError("Scenes/Main did not load");
  app.Step();
  Kel::Loading::Show();  // a second Show keeps the popup up after the start-up sequence
  app.Step(200);         // past the show motions and the start-up sequence
  bench::MeasureFrames(state, app);
}
BENCHMARK(BM_FrameWithTheLoadingPopup)->Unit(benchmark::kMicrosecond);

}  // namespace
