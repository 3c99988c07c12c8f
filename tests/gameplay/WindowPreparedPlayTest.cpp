// A level played in a real window draws nothing its load did not make ready: pressing through level 60
// (rings bursting, splashes, the combo's fire) and dying on a death zone (the ball's burst) meet no way
// of drawing that a frame would have had the driver compile. Skips without a display.
#include <gtest/gtest.h>

#include "gameplay/Hero.h"
#include "gameplay/HeroCamera.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlRenderer.h"
#include "support/GlWindow.h"
#include "support/TestApp.h"

namespace {

using testing_support::GlWindow;

constexpr float kFrame = 1.0f / 60;

TEST(WindowPreparedPlay, PressingThroughALevelAndDyingDrawsNothingItsLoadLeftUnprepared) {
  if (!GlWindow::HaveDisplay())
    GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
  GlWindow window(360, 640);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  testing_support::TestApp app;
  engine::gl::GlRenderer renderer(360, 640);
  const engine::ServiceChoice<engine::Renderer> chosen(&renderer);
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<Kel::HeroCamera>();

  Kel::PlayModel::Reset();
  Kel::PlayModel::level.index = 59;
  Kel::PlayGround* ground = Kel::PlayGround::Instance();
  ground->OnObstacleExplode = [](int, int) {};
  ground->Load();
  // The first rings break, the rest kill: bursts, splashes and the combo first, then the ball's death.
  auto& obstacles = ground->Obstacles();
  for (size_t i = 0; i + 1 < obstacles.size(); ++i)
    for (const auto& part : obstacles[i]->parts) {
      part->type = i < 8 ? Kel::PartType::Breakable : Kel::PartType::DeathZone;
      part->ResetLayer();
    }
  // The top ring's triggers are on: off and on again, the physics takes their new layer.
  for (const auto& part : obstacles.front()->parts) {
    part->trigger->SetEnabled(false);
    part->trigger->SetEnabled(true);
  }
  Kel::Hero* hero = Kel::PlayGround::GetHero();
  ASSERT_NE(hero, nullptr);
  hero->Idle();
  for (int frame = 0; frame < 900 && hero->State() != Kel::Hero::StateMode::Losing; ++frame) {
    hero->Move(true);
    app.Step(1, kFrame);
    renderer.Render();
  }
  ASSERT_EQ(hero->State(), Kel::Hero::StateMode::Losing);
  EXPECT_GE(Kel::PlayModel::stats.killObstacles, 8);
  for (int frame = 0; frame < 60; ++frame) {  // the burst plays out
    app.Step(1, kFrame);
    renderer.Render();
  }
  EXPECT_EQ(renderer.UnpreparedDraws(), 0u);
}

}  // namespace
