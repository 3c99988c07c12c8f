// One frame of play, headless, on the real content: level 60 with its hero resting and bouncing on the
// top ring under the follow camera (physics step, hero, camera, turning stack, decals), and the frames
// in which a ring explodes while the hero presses through the stack (timed alone, by hand). Each reports
// its heap allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroCamera.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "support/ConfigSupport.h"
#include "support/PlaySupport.h"
#include "support/TestApp.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The level loaded with a main camera under the hero camera and the hero in play.
Kel::Hero* StartLevel(int index) {
  Kel::PlayModel::Reset();
  Kel::PlayModel::level.index = index;
  Kel::PlayGround* ground = Kel::PlayGround::Instance();
  ground->OnObstacleExplode = [](int, int) {};
  ground->Load();
  Kel::Hero* hero = Kel::PlayGround::GetHero();
  hero->Idle();
  return hero;
}

void AddCamera() {
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->AddComponent<engine::Camera>();
  object->AddComponent<Kel::HeroCamera>();
}

// Level 60 in a headless app under the follow camera, with or without every piece breakable; the
// configuration is that of a new launch, as every engine's end forgets what its launch loaded.
struct Level60 {
  explicit Level60(bool breakable) : breakable(breakable) {
    AddCamera();
    Restart();
  }

  void Restart() {
    hero = StartLevel(59);
    if (breakable) testing_support::MakeEveryPieceBreakable();
  }
  // One frame of 1/60 s, the finger down or up.
  void Frame(bool press) {
    hero->Move(press);
    app.Step(1, kFrame);
  }

  struct QuietFreshConfig {
    QuietFreshConfig() { engine::Log::SetConsole(false); }
  } before;  // first, so it runs before the app starts
  testing_support::TestApp app;
  bool breakable;
  Kel::Hero* hero = nullptr;
};

// Pressing through level 60: every frame timed; allocations counted on the frames between explosions
// (flying debris, the hero sinking, the camera following), where there should be none.
void BM_PlayFrameLevel60(benchmark::State& state) {
  Level60 level(true);
  // One level pressed through first, so the scene's and the physics' lists have grown to their size.
  for (int i = 0; i < 3000 && level.hero->State() != Kel::Hero::StateMode::Finished; ++i) level.Frame(true);
  level.app.StepSeconds(2, kFrame);  // its debris gone
  level.Restart();
  // The level's first frame starts its objects and the new ball's first press binds its clip and
  // puts its collider in the world: loading, not play.
  level.Frame(true);
  size_t allocations = 0, quiet = 0, frames = 0, explosions = 0;
  for (auto _ : state) {
    if (level.hero->State() == Kel::Hero::StateMode::Finished) {
      state.PauseTiming();
      level.Restart();
      level.Frame(true);
      state.ResumeTiming();
    }
    const int before = Kel::PlayModel::stats.killObstacles;
    const size_t allocationsBefore = bench::AllocationCount();
    level.Frame(true);
    ++frames;
    if (Kel::PlayModel::stats.killObstacles == before) {
      allocations += bench::AllocationCount() - allocationsBefore;
      ++quiet;
    } else {
      ++explosions;
    }
  }
  state.counters["allocs/frame"] = quiet ? static_cast<double>(allocations) / static_cast<double>(quiet) : 0;
  state.counters["explosions/frame"] = static_cast<double>(explosions) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayFrameLevel60)->Unit(benchmark::kMillisecond);

// Resting on the top ring of level 60: the bounce, its decals and the turning stack.
void BM_PlayFrameLevel60Resting(benchmark::State& state) {
  Level60 level(false);
  level.app.StepSeconds(2, kFrame);  // past the first decals and warm-ups
  size_t allocations = 0, frames = 0, allocating = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    level.Frame(false);
    const size_t made = bench::AllocationCount() - before;
    allocations += made;
    allocating += made > 0 ? 1 : 0;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // Frames that allocate at all (a splash made anew rather than taken from the pool would show here).
  state.counters["allocating frames"] = static_cast<double>(allocating) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayFrameLevel60Resting)->Unit(benchmark::kMillisecond);

void BM_PlayFrameExplosion(benchmark::State& state) {
  Level60 level(true);
  size_t allocations = 0, explosions = 0;
  for (auto _ : state) {
    // Presses on until a frame explodes a ring; only that frame counts.
    for (;;) {
      const Kel::Hero::StateMode mode = level.hero->State();
      if (mode == Kel::Hero::StateMode::Finished || mode == Kel::Hero::StateMode::Losing) {
        state.PauseTiming();
        level.Restart();
        state.ResumeTiming();
      }
      const int before = Kel::PlayModel::stats.killObstacles;
      const size_t allocationsBefore = bench::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      level.Frame(true);
      const auto end = std::chrono::steady_clock::now();
      if (Kel::PlayModel::stats.killObstacles > before) {
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        allocations += bench::AllocationCount() - allocationsBefore;
        ++explosions;
        break;
      }
    }
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(explosions);
}
BENCHMARK(BM_PlayFrameExplosion)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
