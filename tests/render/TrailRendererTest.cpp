// Trails: points left behind by distance, fading out after their time, drawn as one ribbon.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPlan.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestApp.h"

using namespace engine;

TEST(TrailRenderer, LeavesPointsByDistanceAndDropsThemAfterItsTime) {
  testing_support::TestApp app;
  GameObject* go = GameObject::Create("Ball");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  trail->minVertexDistance = 0.5f;
  // Moving 0.3 per frame: a point every second frame.
  for (int i = 1; i <= 10; ++i) {
    go->transform->SetPosition({0.3f * i, 0, 0});
    app.Step(1, 1.0f / 60);
  }
  EXPECT_EQ(trail->PositionCount(), 5);
  // Standing still, the points age out; none is added.
  app.StepSeconds(0.3f, 1.0f / 60);
  EXPECT_EQ(trail->PositionCount(), 0);
  // Not emitting: moving leaves nothing.
  trail->emitting = false;
  go->transform->SetPosition({10, 0, 0});
  app.Step(1);
  EXPECT_EQ(trail->PositionCount(), 0);
}

TEST(TrailRenderer, DrawsOneRibbonNarrowingTowardsItsTail) {
  testing_support::TestApp app;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  GameObject* go = GameObject::Create("Ball");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 1;
  trail->minVertexDistance = 0.1f;
  trail->widthMultiplier = 0.4f;
  trail->widthCurve = AnimationCurve::Linear(0, 1, 1, 0);
  for (int i = 0; i < 6; ++i) {
    go->transform->SetPosition({0.5f * i - 1.5f, 0, 0});
    app.Step(1, 0.1f);
  }
  RenderPlan plan;
  plan.Build(*camera);
  ASSERT_EQ(plan.DrawCount(), 1u);
  EXPECT_EQ(plan.batches[0].kind, DrawBatch::Kind::Quads);
  // Six points and the head: six segments. The newest end is wide, the oldest narrow.
  ASSERT_EQ(plan.batches[0].count, 6u);
  auto widthAt = [&](size_t vertex) {
    return std::abs(plan.quads[vertex + 3].position.y - plan.quads[vertex].position.y);
  };
  EXPECT_GT(widthAt(4 * 5), widthAt(0));
  EXPECT_NEAR(widthAt(4 * 5), 0.4f, 0.05f);
}
