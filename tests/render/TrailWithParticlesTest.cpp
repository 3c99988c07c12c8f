// A trail that belongs to an effect emits only while the effect's particle system emits, so an effect
// that has not been played (or was stopped) leaves no ribbon behind the moving ball.
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/TrailWithParticles.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

struct Effect {
  GameObject* root;
  ParticleSystem* system;
  TrailRenderer* trail;
};

Effect MakeEffect() {
  GameObject* root = GameObject::Create("Effect");
  root->SetActive(false);
  auto* system = root->AddComponent<ParticleSystem>();
  system->main.playOnAwake = false;
  GameObject* child = GameObject::Create("Trail");
  child->transform->SetParent(root->transform, false);
  auto* trail = child->AddComponent<TrailRenderer>();
  trail->time = 0.2f;
  trail->minVertexDistance = 0.01f;
  child->AddComponent<TrailWithParticles>();
  root->SetActive(true);
  return {root, system, trail};
}

// Moves the effect a little each frame, as a falling ball would.
void Fall(testing_support::TestApp& app, GameObject* root, int frames) {
  for (int i = 0; i < frames; ++i) {
    root->transform->SetPosition(root->transform->Position() - glm::vec3(0, 0.1f, 0));
    app.Step(1, 1.0f / 60);
  }
}

TEST(TrailWithParticles, TheTrailEmitsOnlyWhileItsSystemEmits) {
  testing_support::TestApp app;
  Effect e = MakeEffect();
  Fall(app, e.root, 10);
  EXPECT_EQ(e.trail->PositionCount(), 0);

  e.system->Play(true);
  Fall(app, e.root, 10);
  EXPECT_GT(e.trail->PositionCount(), 5);

  // Stopped: no new points, and the ones laid fade within the trail's time.
  e.system->Stop(true);
  Fall(app, e.root, 30);
  EXPECT_EQ(e.trail->PositionCount(), 0);
  EXPECT_FALSE(e.trail->emitting);
}

TEST(TrailWithParticles, KeepsGoingWhenItsTrailIsRemoved) {
  // A shop preview removes the trail renderers of the effect it shows.
  testing_support::TestApp app;
  Effect e = MakeEffect();
  e.system->Play(true);
  Fall(app, e.root, 3);
  DestroyImmediate(e.trail);
  Fall(app, e.root, 3);
  EXPECT_TRUE(e.system->IsEmitting());
}

}  // namespace
