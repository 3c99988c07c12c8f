// One frame of play, headless, on the real content: level 60 with its hero resting and bouncing on the
// top ring under the follow camera (physics step, hero, camera, turning stack, decals), and the frames
// in which a ring explodes while the hero presses through the stack (timed alone, by hand). Each reports
// its heap allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroCamera.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "support/ConfigSupport.h"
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

// Every piece of the level breaks, so a press runs through the whole stack.
void AllBreakable() {
  auto& obstacles = Kel::PlayGround::Instance()->Obstacles();
  for (size_t i = 0; i + 1 < obstacles.size(); ++i)
    for (const auto& handle : obstacles[i]->parts) {
      Kel::Part* part = handle.Get();
      part->type = Kel::PartType::Breakable;
      part->ResetLayer();
      if (engine::Collider* trigger = part->trigger.Get(); trigger && trigger->IsEnabled()) {
        trigger->SetEnabled(false);
        trigger->SetEnabled(true);
      }
    }
}

void AddCamera() {
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->AddComponent<engine::Camera>();
  object->AddComponent<Kel::HeroCamera>();
}

// Pressing through level 60: every frame timed; allocations counted on the frames between explosions
// (flying debris, the hero sinking, the camera following), where there should be none.
void BM_PlayFrameLevel60(benchmark::State& state) {
  engine::Log::SetConsole(false);
  testing_support::ForgetConfigState();
  testing_support::TestApp app;
  AddCamera();
  Kel::Hero* hero = StartLevel(59);
  AllBreakable();
  size_t allocations = 0, quiet = 0, frames = 0, explosions = 0;
  for (auto _ : state) {
    if (hero->State() == Kel::Hero::StateMode::Finished) {
      state.PauseTiming();
      hero = StartLevel(59);
      AllBreakable();
      state.ResumeTiming();
    }
    const int before = Kel::PlayModel::stats.killObstacles;
    const size_t allocationsBefore = bench::AllocationCount();
    hero->Move(true);
    app.Step(1, kFrame);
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
  testing_support::ForgetConfigState();
}
BENCHMARK(BM_PlayFrameLevel60)->Unit(benchmark::kMillisecond);

// Resting on the top ring of level 60: the bounce, its decals and the turning stack.
void BM_PlayFrameLevel60Resting(benchmark::State& state) {
  engine::Log::SetConsole(false);
  testing_support::ForgetConfigState();
  testing_support::TestApp app;
  AddCamera();
  Kel::Hero* hero = StartLevel(59);
  app.StepSeconds(2, kFrame);  // past the first decals and warm-ups
  size_t allocations = 0, frames = 0, allocating = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    hero->Move(false);
    app.Step(1, kFrame);
    const size_t made = bench::AllocationCount() - before;
    allocations += made;
    allocating += made > 0 ? 1 : 0;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // The splash each bounce leaves is a clone: the only frames that allocate.
  state.counters["allocating frames"] = static_cast<double>(allocating) / static_cast<double>(frames);
  testing_support::ForgetConfigState();
}
BENCHMARK(BM_PlayFrameLevel60Resting)->Unit(benchmark::kMillisecond);

void BM_PlayFrameExplosion(benchmark::State& state) {
  engine::Log::SetConsole(false);
  testing_support::ForgetConfigState();
  testing_support::TestApp app;
  AddCamera();
  Kel::Hero* hero = StartLevel(59);
  AllBreakable();
  size_t allocations = 0, explosions = 0;
  for (auto _ : state) {
    // Presses on until a frame explodes a ring; only that frame counts.
    for (;;) {
      if (hero->State() == Kel::Hero::StateMode::Finished || hero->State() == Kel::Hero::StateMode::Losing) {
        state.PauseTiming();
        hero = StartLevel(59);
        AllBreakable();
        state.ResumeTiming();
      }
      const int before = Kel::PlayModel::stats.killObstacles;
      const size_t allocationsBefore = bench::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      hero->Move(true);
      app.Step(1, kFrame);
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
  testing_support::ForgetConfigState();
}
BENCHMARK(BM_PlayFrameExplosion)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
