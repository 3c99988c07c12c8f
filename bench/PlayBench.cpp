// One frame of play, headless, on the real content: level 60 with its hero resting and bouncing on the
// top ring under the follow camera (physics step, hero, camera, turning stack, decals), the frames in
// which a ring explodes while the hero presses through the stack, and the frames in which the ball dies
// on a death zone, fills its combo and grabs a gem (each timed alone, by hand). Each reports its heap
// allocations per frame.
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

// Level 60 in a headless app under the follow camera, as shipped or with every piece of one kind; the
// configuration is that of a new launch, as every engine's end forgets what its launch loaded.
struct Level60 {
  explicit Level60(bool breakable) : Level60(breakable ? Pieces::Breakable : Pieces::AsShipped) {}
  enum class Pieces { AsShipped, Breakable, DeathZones, BreakableWithGems };
  explicit Level60(Pieces pieces) : pieces(pieces) {
    AddCamera();
    Restart();
  }

  void Restart() {
    hero = StartLevel(59);
    if (pieces == Pieces::Breakable || pieces == Pieces::BreakableWithGems)
      testing_support::MakeEveryPiece(Kel::PartType::Breakable);
    if (pieces == Pieces::BreakableWithGems) testing_support::GiveEveryPieceItsGem();
    if (pieces == Pieces::DeathZones) testing_support::MakeEveryPiece(Kel::PartType::DeathZone);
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
  Pieces pieces;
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

// Presses through `level` from its start, each iteration built afresh (untimed), until the frame in
// which `happened` first holds; times that frame alone and counts its heap allocations. False (and the
// benchmark skipped) when no attempt met it.
template <class Happened>
bool TimeTheFrameOf(benchmark::State& state, Level60& level, Happened happened) {
  size_t allocations = 0, met = 0;
  for (auto _ : state) {
    state.PauseTiming();
    level.Restart();
    level.Frame(false);  // the level's first frame starts its objects: loading, not play
    state.ResumeTiming();
    for (int i = 0; i < 3000; ++i) {
      const Kel::Hero::StateMode mode = level.hero->State();
      if (mode == Kel::Hero::StateMode::Finished || mode == Kel::Hero::StateMode::Losing) break;
      const size_t allocationsBefore = bench::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      level.Frame(true);
      const auto end = std::chrono::steady_clock::now();
      if (happened()) {
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        allocations += bench::AllocationCount() - allocationsBefore;
        ++met;
        break;
      }
    }
  }
  if (met == 0) return false;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(met);
  return true;
}

// The frame in which the ball, pressing on a death zone past its grace time, dies: its burst, sound and
// vibration.
void BM_PlayFrameDeath(benchmark::State& state) {
  Level60 level(Level60::Pieces::DeathZones);
  if (!TimeTheFrameOf(state, level, [&] { return level.hero->State() == Kel::Hero::StateMode::Losing; }))
    state.SkipWithError("the ball never died");
}
BENCHMARK(BM_PlayFrameDeath)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame in which quick breaks fill the combo: the ball turns immortal, its combo effect starts
// and the combo's sound plays.
void BM_PlayFrameComboFull(benchmark::State& state) {
  Level60 level(true);
  if (!TimeTheFrameOf(state, level, [] { return Kel::PlayModel::stats.isImortal; }))
    state.SkipWithError("the combo never filled");
}
BENCHMARK(BM_PlayFrameComboFull)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame in which the ball breaks a piece carrying a gem and grabs it: the gem counted, its sound,
// the gem put away.
void BM_PlayFrameGemPickup(benchmark::State& state) {
  Level60 level(Level60::Pieces::BreakableWithGems);
  if (!TimeTheFrameOf(state, level, [] { return Kel::PlayModel::stats.grabGems > 0; }))
    state.SkipWithError("no gem was grabbed");
}
BENCHMARK(BM_PlayFrameGemPickup)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
