// The hero camera: each state's framing from the configuration, the drift bounded by its noise, the
// win shot latched until a new hero is ready, a blend of one frame or more snapping, the follow
// shot's tilt settling on the framing's own once the hero stops sinking, a new hero cutting to its
// starting shot, and a death's kick.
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

// A new hero is framed in its first frame, wherever the last shot was (far down the last tower); the
// same hero's changes of shot keep blending.
TEST_F(HeroCameraTest, ANewHeroCutsToItsStartingShot) {
  GetHero()->Idle();
  Settle();
  camera->transform->SetLocalPosition({0, -40, -9});
  heroCamera->position = {0, -40, -9};
  Ground().ResetHero();
  Frames(1, false);
  EXPECT_LE(PositionError(Config().starting), Drift(Config().starting));
  EXPECT_LE(RotationError(Config().starting), Drift(Config().starting));
  EXPECT_NEAR(camera->fieldOfView, Config().starting.fov, 1e-3f);
  // Play starts: the follow shot blends in from the starting one.
  GetHero()->Idle();
  const glm::vec3 before = camera->transform->LocalPosition();
  Frames(1, false);
  const glm::vec3 followAt =
      Config().playingNormal.positionRotation.position + GetHero()->transform->Position();
  EXPECT_GT(glm::distance(camera->transform->LocalPosition(), followAt), 0.2f) << "not a cut";
  EXPECT_LT(glm::distance(camera->transform->LocalPosition(), before), glm::distance(followAt, before));
}

// A death shakes the camera and punches it in toward the ball for a moment; the shot itself goes on.
TEST_F(HeroCameraTest, ADeathKicksTheCameraForAMoment) {
  GetHero()->Idle();
  Settle();
  const glm::vec3 toBall{0, -3, 7};
  struct Case {
    float seconds;
    bool kicked;
  };
  const Case cases[] = {{-0.1f, false}, {0.02f, true},  {0.2f, true},
                        {0.44f, true},  {0.45f, false}, {2, false}};
  for (const Case& c : cases) {
    const glm::vec3 kick = heroCamera->DeathKick(c.seconds, toBall);
    EXPECT_EQ(glm::length(kick) > 1e-4f, c.kicked) << c.seconds;
    if (c.kicked) {
      EXPECT_LT(glm::length(kick), 0.2f * glm::length(toBall) + heroCamera->deathShake) << c.seconds;
    }
  }
  // Early on, mostly toward the ball.
  EXPECT_GT(glm::dot(heroCamera->DeathKick(0.05f, toBall), glm::normalize(toBall)), 0.3f);

  GetHero()->Losing();
  Frames(3, false);
  const float kicked = glm::distance(camera->transform->LocalPosition(), heroCamera->position);
  EXPECT_GT(kicked, 0.1f);
  Frames(30, false);
  EXPECT_LT(glm::distance(camera->transform->LocalPosition(), heroCamera->position), 1e-4f) << "over";
}

}  // namespace
}  // namespace play_test
