// The hero camera: each state's framing from the configuration, the drift bounded by its noise, the
// win shot latched until a new hero is ready, a blend of one frame or more snapping, and the follow
// shot's tilt settling on the framing's own once the hero stops sinking.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "config/KelConfig.h"
#include "gameplay/HeroCamera.h"
#include "gameplay/PlayFixture.h"
#include "gameplay/PlayModel.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

using namespace Kel;
using Framing = Kel::Config::StaticData::CameraProperties;

namespace play_test {
namespace {

class HeroCameraTest : public PlayTest {
 protected:
  void SetUp() override {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    camera = object->AddComponent<engine::Camera>();
    heroCamera = object->AddComponent<HeroCamera>();
    Load(31);
  }
  const auto& Config() const { return KelConfig::StaticData().camera; }
  // How far the camera stands from where `framing` puts it; the drift may add up to 0.3 x noise on
  // each axis.
  float PositionError(const Framing& framing) const {
    return glm::distance(camera->transform->LocalPosition(),
                         framing.positionRotation.position + GetHero()->transform->Position());
  }
  float RotationError(const Framing& framing) const {
    return glm::distance(heroCamera->rotation, framing.positionRotation.rotation);
  }
  static float Drift(const Framing& framing) { return 0.3f * framing.noise * std::sqrt(3.0f) + 1e-3f; }
  void Settle(bool pressed = false) { Frames(300, pressed); }

  engine::Camera* camera = nullptr;
  HeroCamera* heroCamera = nullptr;
};

TEST_F(HeroCameraTest, EachStateHasItsFraming) {
  Settle();
  EXPECT_LE(PositionError(Config().starting), Drift(Config().starting));
  EXPECT_LE(RotationError(Config().starting), Drift(Config().starting));
  EXPECT_NEAR(camera->fieldOfView, Config().starting.fov, 1e-3f);

  GetHero()->Idle();
  Settle();
  EXPECT_LE(PositionError(Config().playingNormal), 1e-3f);  // the follow shot does not drift
  // Not sinking, the tilt settles on the framing's own.
  EXPECT_LE(RotationError(Config().playingNormal), Drift(Config().playingNormal));
  EXPECT_NEAR(camera->fieldOfView, Config().playingNormal.fov, 1e-3f);

  GetHero()->SetCombo(1000);  // clamped to the count: full combo
  EXPECT_TRUE(PlayModel::stats.isImortal);
  Frames(1, false);
  for (int i = 0; i < 20 && PlayModel::stats.isImortal; ++i) Frames(1, false);
  EXPECT_NEAR(heroCamera->fov, Config().playingCombo.fov, 1e-3f);

  PlayModel::stats.isImortal = false;
  GetHero()->Losing();
  Settle();
  EXPECT_LE(PositionError(Config().loosed), Drift(Config().loosed));
  EXPECT_NEAR(camera->fieldOfView, Config().loosed.fov, 1e-3f);
}

TEST_F(HeroCameraTest, TheWinShotHoldsUntilANewHeroIsReady) {
  GetHero()->Idle();
  GetHero()->Win();
  Settle();
  EXPECT_TRUE(heroCamera->finished);
  EXPECT_LE(PositionError(Config().finished), Drift(Config().finished));
  // Pressing after the win reports Moving and Idle again; the shot stays.
  Frames(30, true);
  Settle(false);
  EXPECT_EQ(GetHero()->State(), Hero::StateMode::Idle);
  EXPECT_LE(PositionError(Config().finished), Drift(Config().finished));
  Ground().ResetHero();
  Frames(1, false);
  EXPECT_FALSE(heroCamera->finished);
  Settle();
  EXPECT_LE(PositionError(Config().starting), Drift(Config().starting));
}

TEST_F(HeroCameraTest, ABlendOfAWholeFrameOrMoreSnapsToTheFraming) {
  GetHero()->Idle();
  const Framing& p = Config().playingNormal;
  const float dt = 1.0f / p.blendSpeed + 0.05f;
  GetHero()->Move(false);
  app.Step(1, dt);
  EXPECT_LE(PositionError(p), 1e-4f);
}

TEST_F(HeroCameraTest, SinkingTiltsTheCameraDown) {
  MakeAll(PartType::Breakable);
  GetHero()->Idle();
  Settle();
  float steepest = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1, true);
    steepest = std::max(steepest, heroCamera->rotation.x);
  }
  EXPECT_GT(steepest, Config().playingNormal.positionRotation.rotation.x + 1.0f);
}

}  // namespace
}  // namespace play_test
