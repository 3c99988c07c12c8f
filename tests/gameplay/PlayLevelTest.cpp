// The PlayLevel scene in the harness: the mouse starts and presses, and a won or a lost attempt starts
// the same level again with a new hero, of the skin and effect the scene names.
#include <gtest/gtest.h>

#include "gameplay/PlayFixture.h"
#include "gameplay/PlayLevel.h"
#include "gameplay/PlayModel.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace Kel;
using State = Kel::Hero::StateMode;

namespace play_test {
namespace {

class PlayLevelTest : public PlayTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/PlayLevel"));
    engine::GameObject* object = app.Find("PlayLevel");
    ASSERT_NE(object, nullptr);
    play = object->GetComponent<PlayLevel>();
    play->level = 32;  // a generated level on the classic theme
    app.Step(1, kStep);
    ASSERT_NE(GetHero(), nullptr);
    EXPECT_EQ(PlayModel::level.index, 31);
  }
  void Hold(bool held) { engine::Input::SetPointer({360, 640}, held); }
  // Frames without the fixture's own feeding: the scene reads the pointer itself.
  void Run(float seconds) { app.StepSeconds(seconds, kStep); }

  PlayLevel* play = nullptr;
};

TEST_F(PlayLevelTest, AWonLevelStartsAgain) {
  MakeAll(PartType::Breakable);
  engine::Handle<Hero> first = GetHero();
  Hold(true);
  for (int i = 0; i < 1500 && play->Wins() == 0; ++i) app.Step(1, kStep);
  EXPECT_EQ(play->Wins(), 1);
  EXPECT_TRUE(first->finished);  // pressing on reports Moving again, as after any win
  EXPECT_EQ(PlayModel::stats.killObstacles, PlayModel::stats.totalObstaclesCount);
  Hold(false);
  Run(play->restartDelay + 0.1f);
  EXPECT_EQ(play->Attempts(), 2);
  EXPECT_EQ(first.Get(), nullptr);
  ASSERT_NE(GetHero(), nullptr);
  EXPECT_EQ(GetHero()->State(), State::Ready);
  EXPECT_EQ(PlayModel::stats.killObstacles, 0);
  EXPECT_FLOAT_EQ(Ground().TopY(), 0);
}

TEST_F(PlayLevelTest, ALostLevelStartsAgain) {
  MakeAll(PartType::DeathZone, 0, 1);
  Hold(true);
  for (int i = 0; i < 200 && play->Losses() == 0; ++i) app.Step(1, kStep);
  EXPECT_EQ(play->Losses(), 1);
  EXPECT_EQ(GetHero()->State(), State::Losing);
  Hold(false);
  Run(play->loseDelay + 0.05f);
  EXPECT_EQ(GetHero()->State(), State::Losed);
  Run(play->restartDelay);
  EXPECT_EQ(play->Attempts(), 2);
  EXPECT_EQ(GetHero()->State(), State::Ready);
  EXPECT_EQ(play->Wins(), 0);
}

TEST_F(PlayLevelTest, EveryAttemptPlaysTheSkinAndEffectTheSceneNames) {
  EXPECT_EQ(GetHero()->gameObject->name, "Hero_0");
  play->hero = 4;
  play->boost = 7;
  play->Begin();
  app.Step(1, kStep);
  EXPECT_EQ(GetHero()->gameObject->name, "Hero_4");
  ASSERT_TRUE(GetHero()->comboParticle);
  EXPECT_EQ(GetHero()->comboParticle->gameObject->name, "Boost_7");
}

TEST_F(PlayLevelTest, TheBotPlaysALevelToItsEnd) {
  play->autoplay = true;
  for (int i = 0; i < 3000 && play->Wins() + play->Losses() == 0; ++i) app.Step(1, kStep);
  EXPECT_EQ(play->Wins() + play->Losses(), 1);
  EXPECT_GT(PlayModel::stats.killObstacles, 5);
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

// Whether the ball's centre is on the screen, as the main camera would draw it now.
bool BallOnScreen() {
  engine::Camera* camera = engine::Camera::Main();
  const Hero* hero = PlayGround::GetHero();
  if (!camera || !hero) return false;
  camera->PreRender();  // the framing's own projection, as before a render
  const glm::vec3 at = camera->WorldToScreenPoint(hero->collider->transform->Position());
  return at.z > 0 && at.x > 0 && at.x < engine::Screen::Width() && at.y > 0 &&
         at.y < engine::Screen::Height();
}

// A loss or a win far down the tower, the button still held: the next attempt's ball is in the shot
// from its first frame, not after the camera has drifted back up the tower (the ball stayed off the
// screen, pressing unseen, until the button was let go).
TEST_F(PlayLevelTest, ANewAttemptShowsTheBallAtOnceWithTheButtonStillHeld) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "after a win" : "after a loss");
    play->Begin();
    app.Step(1, kStep);
    if (won) {
      MakeAll(PartType::Breakable);
    } else {
      MakeAll(PartType::Breakable, 0, 12);
      MakeAll(PartType::DeathZone, 12, 13);  // the ball dies a dozen rings down
    }
    const int ended = play->Wins() + play->Losses();
    Hold(true);
    for (int i = 0; i < 1500 && play->Wins() + play->Losses() == ended; ++i) app.Step(1, kStep);
    ASSERT_EQ(play->Wins() + play->Losses(), ended + 1);
    EXPECT_EQ(play->Wins() - (won ? 1 : 0) + play->Losses() - (won ? 0 : 1), ended);
    const int attempts = play->Attempts();
    for (int i = 0; i < 400 && play->Attempts() == attempts; ++i) app.Step(1, kStep);
    ASSERT_EQ(play->Attempts(), attempts + 1);
    for (int frame = 0; frame < 30; ++frame) {
      EXPECT_TRUE(BallOnScreen()) << "frame " << frame << " of the new attempt";
      app.Step(1, kStep);
    }
    Hold(false);
    app.Step(1, kStep);
  }
}

}  // namespace
}  // namespace play_test
