// Physics costs, one fixed step each, headless: the benchmark tower (100 rings of 12 convex pieces)
// turning under its pivot with a ball pressing into the top ring and 400 debris bodies flying on a layer
// that collides with nothing, first with only the top ring's 12 triggers enabled (as play has it), then
// with all 1,200 enabled (as a naive build would), and a step that moves the active ring down one
// (12 triggers on, the 12 above off). Allocations per step count Bullet's too: the engine gives Bullet
// recycled blocks, which come from the counted operator new.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocationCounter.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "showcase/ShowcaseTower.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

struct TowerScene {
  testing_support::TestApp app;
  GameObject* tower = nullptr;
  PhysicsWorld* world = nullptr;

  TowerScene(int activeRings, int debris) {
    Log::SetConsole(false);
    world = engine::ServiceIfAny<PhysicsWorld>();
    tower = GameObject::Create("Tower");
    tower->SetActive(false);
    auto* build = tower->AddComponent<Brimel::ShowcaseTower>();
    build->pieceMesh = app.Resources().Load<Mesh>("Showcase/Meshes/RingPiece");
    build->colliders = true;
    build->activeRings = activeRings;
    tower->SetActive(true);
    // The ball presses into the top ring, moved by its transform.
    GameObject* ball = GameObject::Create("Ball");
    ball->layer = Layers::NameToLayer("Hero");
    ball->transform->SetPosition({0, 0.1f, 1.05f});
    ball->AddComponent<SphereCollider>()->radius = 0.2f;
    for (int i = 0; i < debris; ++i) AddDebris(i, build->pieceMesh);
    Turn(5);
  }

  void AddDebris(int i, const std::shared_ptr<Mesh>& mesh) {
    GameObject* piece = GameObject::Create("Debris");
    piece->layer = Layers::NameToLayer("Derbis");
    const float angle = static_cast<float>(i) * 2.3999632f;  // golden angle: spread all round
    piece->transform->SetPosition({std::cos(angle), -0.43f * static_cast<float>(i % 20), std::sin(angle)});
    piece->AddComponent<MeshCollider>()->mesh = mesh;
    auto* body = piece->AddComponent<Rigidbody>();
    body->useGravity = i % 2 == 0;
    body->velocity = glm::vec3(std::cos(angle), 1.5f, std::sin(angle)) * 4.0f;
    body->angularVelocity = {3, static_cast<float>(i % 7), 1};
  }

  // Steps of the stack turning at 60 degrees a second.
  void Turn(int steps) {
    for (int i = 0; i < steps; ++i) {
      tower->transform->Rotate({0, 60 * kStep, 0});
      world->Step(kStep);
    }
  }

  Transform* Ring(int index) const { return tower->transform->GetChild(index); }
  void SetRingEnabled(int index, bool enabled) {
    for (Transform* piece : Ring(index)->Children())
      piece->gameObject->GetComponent<Collider>()->SetEnabled(enabled);
  }
};

void MeasureSteps(benchmark::State& state, TowerScene& scene) {
  size_t allocations = 0, steps = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    scene.Turn(1);
    allocations += bench::AllocationCount() - before;
    ++steps;
  }
  state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  state.counters["colliders"] = static_cast<double>(scene.world->ColliderCount());
  state.counters["inBullet"] = static_cast<double>(scene.world->BulletObjectCount());
}

void BM_PhysicsStepTopRing(benchmark::State& state) {
  TowerScene scene(1, 400);
  MeasureSteps(state, scene);
}
BENCHMARK(BM_PhysicsStepTopRing)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAllRings(benchmark::State& state) {
  TowerScene scene(100, 400);
  MeasureSteps(state, scene);
}
BENCHMARK(BM_PhysicsStepAllRings)->Unit(benchmark::kMicrosecond);

void BM_PhysicsToggleRing(benchmark::State& state) {
  TowerScene scene(1, 0);
  const int rings = scene.tower->transform->ChildCount();
  // Once round the tower first, so every ring's Bullet objects exist: the steady state of a long run.
  int active = 0;
  auto next = [&] {
    const int below = (active + 1) % rings;
    scene.SetRingEnabled(below, true);
    scene.SetRingEnabled(active, false);
    active = below;
  };
  for (int i = 0; i < rings; ++i) next();
  size_t allocations = 0, steps = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    next();
    scene.Turn(1);
    allocations += bench::AllocationCount() - before;
    ++steps;
  }
  state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsToggleRing)->Unit(benchmark::kMicrosecond);

}  // namespace
