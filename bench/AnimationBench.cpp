// Animation costs: a frame of 100 players, each looping a clip of nine curves on a child with events.
#include <benchmark/benchmark.h>

#include "FrameLoop.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

// Builds the clip in memory: three properties times three axes give nine curves. All use the path
// "Model", the name of the child the benchmark puts under each root, so the two must stay the
// same.
std::shared_ptr<AnimationClip> BounceClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->wrapMode = ClipWrapMode::Loop;
  for (const char* group : {"localPosition", "localEulerAngles", "localScale"}) {
    for (const char* axis : {"x", "y", "z"}) {
      AnimationClipCurve c;
      c.path = "Model";
      c.property = std::string(group) + "." + axis;
      // The first and last keys share the value 1, so the looping clip wraps round without a jump.
      c.curve = AnimationCurve({{0, 1}, {0.25f, 1.2f}, {0.5f, 0.8f}, {1, 1}});
      clip->curves.push_back(c);
    }
  }
  clip->events = {{0.5f, "Land", ""}, {0.9f, "Lift", ""}};  // nobody listens: the send still happens
  clip->OnLoaded();
  clip->SetPath("Bench/Bounce");
  return clip;
}

void BM_FrameOf100AnimatedObjects(benchmark::State& state) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  // One clip serves all 100 players, so building it is paid for once, before the measured frames.
  auto clip = BounceClip();
  for (int i = 0; i < 100; ++i) {
    GameObject* root = GameObject::Create("Hero");
    GameObject::Create("Model")->transform->SetParent(root->transform, false);
    auto* player = root->AddComponent<Animation>();
    player->clip = clip;
    player->Play();
  }
  // The first frames run before MeasureFrames starts counting, which keeps their start-up work out
  // of allocs/frame.
  app.Step(3);
  bench::MeasureFrames(state, app);
}
BENCHMARK(BM_FrameOf100AnimatedObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
