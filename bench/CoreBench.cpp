// Engine core costs: cloning a large template, switching and destroying it, and one frame over many idle
// components.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameLoop.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

// Three small component types with a few fields each, one holding a reference inside the template.
class Spin : public Component {
  ENGINE_OBJECT(Spin, Component)
 public:
  float speed = 60;
  glm::vec3 axis{0, 1, 0};
};
ENGINE_DEFINE_TYPE(Spin, "BenchSpin") {
  type.Field("speed", &Spin::speed);
  type.Field("axis", &Spin::axis);
}

class Piece : public Component {
  ENGINE_OBJECT(Piece, Component)
 public:
  int kind = 1;
  bool hasGem = false;
  Handle<Transform> spot;
};
ENGINE_DEFINE_TYPE(Piece, "BenchPiece") {
  type.Field("kind", &Piece::kind);
  type.Field("hasGem", &Piece::hasGem);
  type.Field("spot", &Piece::spot);
}

class Tag : public Component {
  ENGINE_OBJECT(Tag, Component)
 public:
  std::string label = "piece";
};
ENGINE_DEFINE_TYPE(Tag, "BenchTag") {
  type.Field("label", &Tag::label);
}

class Idle : public Component {
  ENGINE_OBJECT(Idle, Component)
 public:
  // The barrier gives the body an effect the compiler must keep, while doing almost no work, so
  // the frame's time is mostly the cost of reaching each component.
  void Update() override { benchmark::ClobberMemory(); }
};
ENGINE_DEFINE_TYPE(Idle, "BenchIdle") {}

// Used as a static local: the library may call a benchmark function several times while it settles
// the iteration count, and the constructor still runs once per function.
struct Quiet {
  Quiet() { Log::SetConsole(false); }
};

// 1,000 objects (a root with 100 rings of 9 pieces plus their rings), three components each.
GameObject* BuildTemplate(Scene& scene) {
  GameObject* root = scene.CreateObject("Tower", false);
  int count = 1;
  auto decorate = [](GameObject* go, Transform* spot) {
    go->AddComponent<Spin>();
    // The root refers to itself, a ring to the root and a piece to its ring, so every reference
    // stays inside the tree being cloned.
    go->AddComponent<Piece>()->spot = Handle<Transform>(spot);
    go->AddComponent<Tag>();
  };
  decorate(root, root->transform);
  // The count includes the root, and each full ring adds 10 objects. After 99 rings it is 1 + 99 *
  // 10 = 991; the last ring makes it 992, so the inner limit stops that ring after 8 pieces, at
  // exactly 1,000.
  for (int ring = 0; ring < 100 && count < 1000; ++ring) {
    GameObject* r = scene.CreateObject("Ring", false);
    r->transform->SetParent(root->transform, false);
    decorate(r, root->transform);
    ++count;
    for (int piece = 0; piece < 9 && count < 1000; ++piece, ++count) {
      GameObject* p = scene.CreateObject("Piece", false);
      p->transform->SetParent(r->transform, false);
      decorate(p, r->transform);
    }
  }
  return root;
}

void BM_Instantiate1000ObjectTemplate(benchmark::State& state) {
  static Quiet quiet;
  testing_support::TestApp app;
  // The template is built in a scene of its own, apart from the app's scene whose ObjectCount is
  // reported. Being declared after the app, this scene is also destroyed before it.
  Scene holder(false);
  GameObject* original = BuildTemplate(holder);
  size_t objects = 0;
  for (auto _ : state) {
    GameObject* clone = Instantiate(original);
    benchmark::DoNotOptimize(clone);
    // Only the cloning is timed. The objects are counted while the clone still exists, and it is
    // destroyed before the clock resumes, so clones don't pile up from one iteration to the next.
    state.PauseTiming();
    objects = app.GetScene().ObjectCount();
    DestroyImmediate(clone);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_Instantiate1000ObjectTemplate)->Unit(benchmark::kMillisecond);

// Deactivating and activating a 1,000-object tree: every component is disabled and enabled again.
void BM_SwitchOff1000ObjectTreeAndOnAgain(benchmark::State& state) {
  static Quiet quiet;
  testing_support::TestApp app;
  Scene holder(false);
  GameObject* clone = Instantiate(BuildTemplate(holder));
  clone->SetActive(false);
  clone->SetActive(true);  // the walks' scratch space reaches its size
  // Read after the warm-up switch, so growth of the scratch space is not charged to the
  // iterations. The difference covers the whole loop, and kAvgIterations divides it by the
  // iteration count.
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    clone->SetActive(false);
    clone->SetActive(true);
  }
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwitchOff1000ObjectTreeAndOnAgain)->Unit(benchmark::kMicrosecond);

void BM_FrameOver10000IdleComponents(benchmark::State& state) {
  static Quiet quiet;
  testing_support::TestApp app;
  // 1,000 objects with ten components of the same type each make the 10,000 components.
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("Idle");
    for (int c = 0; c < 10; ++c) go->AddComponent<Idle>();
  }
  app.Step(3);  // start everything and let the lists settle
  bench::MeasureFrames(state, app);
}
BENCHMARK(BM_FrameOver10000IdleComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
