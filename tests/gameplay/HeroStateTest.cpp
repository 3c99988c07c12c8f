// The hero's state machine on a loaded level: which transitions each state allows, what the listener
// hears, the combo's clamp and its reset on leaving play, the revive, and the shop preview of a hero.
#include <gtest/gtest.h>

#include <vector>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/SimpleAnimation.h"
#include "gameplay/Boost.h"
#include "gameplay/HeroDecal.h"
#include "gameplay/HeroMovement.h"
#include "gameplay/HeroShadow.h"
#include "gameplay/PlayFixture.h"
#include "gameplay/PlayModel.h"
#include "platform/assets/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

using namespace Kel;
using State = Kel::Hero::StateMode;

namespace play_test {
namespace {

// Walks a hero through its states on a freshly loaded level and checks which requests each state
// accepts. Ready leads to Idle, Idle and Moving alternate with the finger, and from either of them
// the hero can be lost or won. Reach() builds a starting state from the same public calls the
// tests examine, so one broken early transition can fail several tests. Besides the state itself,
// the tests watch the collider, the visual's lastId, the shared PlayModel::stats and the reported
// changes collected in states.
class HeroStateTest : public PlayTest {
 protected:
  void SetUp() override { Load(31); }
  // Puts the hero in `state` the way play does.
  void Reach(State state) {
    // Expects a Ready hero, so a test that has already played must call ResetHero() first. Every
    // case but Ready begins with Idle(), because a Ready hero ignores Move(), Losing() and Win().
    Hero* hero = GetHero();
    switch (state) {
      case State::Ready:
        break;
      case State::Idle:
        hero->Idle();
        break;
      case State::Moving:
        hero->Idle();
        hero->Move(true);
        break;
      case State::Losing:
        hero->Idle();
        hero->Losing();
        break;
      case State::Losed:
        hero->Idle();
        hero->Losing();
        hero->Losed();
        break;
      case State::Finished:
        hero->Idle();
        hero->Win();
        break;
    }
    // A failed ASSERT leaves this helper but not the calling test, which would carry on with the
    // hero in the wrong state.
    ASSERT_EQ(hero->State(), state);
  }
};

TEST_F(HeroStateTest, OnlyPlayCanBeLostOrWon) {
  struct Case {
    State from;
    bool losing, winning;
  };
  for (const Case& c : {Case{State::Ready, false, false}, Case{State::Idle, true, true},
                        Case{State::Moving, true, true}, Case{State::Losing, false, false},
                        Case{State::Losed, false, false}, Case{State::Finished, false, false}}) {
    Ground().ResetHero();
    Reach(c.from);
    GetHero()->Losing();
    // A hero that starts in Losing is still in Losing afterwards, which would look like an
    // accepted request. The second condition rules that out: from Losing the left side is true &&
    // false, matching the expected false.
    EXPECT_EQ(GetHero()->State() == State::Losing && c.from != State::Losing, c.losing)
        << static_cast<int>(c.from);
    // Losing() may have changed the state, so Win() gets a new hero brought to the same starting
    // point.
    Ground().ResetHero();
    Reach(c.from);
    GetHero()->Win();
    EXPECT_EQ(GetHero()->State() == State::Finished && c.from != State::Finished, c.winning)
        << static_cast<int>(c.from);
  }
}

TEST_F(HeroStateTest, PressingBeforePlayDoesNothingAndMovingFollowsTheFinger) {
  GetHero()->Move(true);
  EXPECT_EQ(GetHero()->State(), State::Ready);
  EXPECT_TRUE(GetHero()->movement->disabled);
  EXPECT_FALSE(GetHero()->collider->IsEnabled());
  GetHero()->Idle();
  GetHero()->Move(true);
  EXPECT_EQ(GetHero()->State(), State::Moving);
  EXPECT_TRUE(GetHero()->collider->IsEnabled());
  // lastId follows the finger during play: 1 while pressed, 0 once released.
  EXPECT_EQ(GetHero()->visual->lastId, 1);
  GetHero()->Move(false);
  EXPECT_EQ(GetHero()->State(), State::Idle);
  EXPECT_FALSE(GetHero()->collider->IsEnabled());
  EXPECT_EQ(GetHero()->visual->lastId, 0);
}

TEST_F(HeroStateTest, AfterTheWinPressingAlternatesWithoutTurningTheColliderOff) {
  Reach(State::Finished);
  // Drops the changes reported while reaching Finished, so the comparison below sees just the four
  // from the loop.
  states.clear();
  for (bool pressed : {true, false, true, false}) {
    GetHero()->Move(pressed);
    EXPECT_TRUE(GetHero()->collider->IsEnabled());
    EXPECT_EQ(GetHero()->visual->lastId, 0);  // no pressing animation after the win
  }
  EXPECT_EQ(states, (std::vector<State>{State::Moving, State::Idle, State::Moving, State::Idle}));
  // The state reads Idle here, from which Losing() works in ordinary play. The refusal therefore
  // depends on the win being remembered apart from the state.
  GetHero()->Losing();
  EXPECT_EQ(GetHero()->State(), State::Idle);  // a won hero is reported as playing but cannot be lost
}

TEST_F(HeroStateTest, TheComboClampsStartsFullModeAndLeavingPlayClearsIt) {
  Reach(State::Moving);
  GetHero()->SetCombo(10000);
  EXPECT_FLOAT_EQ(PlayModel::stats.combo, static_cast<float>(KelConfig::Combo()->count));
  EXPECT_TRUE(PlayModel::stats.isImortal);
  GetHero()->AddCombo();  // full combo adds nothing
  EXPECT_FLOAT_EQ(PlayModel::stats.combo, static_cast<float>(KelConfig::Combo()->count));
  // Full mode is not the same as the combo standing at its count: it starts there, but a drop to 4
  // leaves it on. Here it ends when Losing() clears the combo to 0.
  GetHero()->SetCombo(4);  // part-way down, full mode lasts
  EXPECT_TRUE(PlayModel::stats.isImortal);
  GetHero()->Move(false);  // Idle keeps the combo
  EXPECT_FLOAT_EQ(PlayModel::stats.combo, 4);
  GetHero()->Losing();  // leaving play clears it
  EXPECT_FLOAT_EQ(PlayModel::stats.combo, 0);
  EXPECT_FALSE(PlayModel::stats.isImortal);
  EXPECT_FALSE(GetHero()->comboParticle->particle->IsEmitting());
}

TEST_F(HeroStateTest, ARevivedHeroIsReadyAgainAndShown) {
  Reach(State::Losing);
  EXPECT_FALSE(GetHero()->visual->gameObject->ActiveSelf());
  // Cleared so that the list shows Revived() reporting exactly one change, to Ready.
  states.clear();
  GetHero()->Revived();
  EXPECT_EQ(GetHero()->State(), State::Ready);
  EXPECT_EQ(states, std::vector<State>{State::Ready});
  EXPECT_TRUE(GetHero()->visual->gameObject->ActiveSelf());
  GetHero()->Idle();
  EXPECT_EQ(GetHero()->State(), State::Idle);
  GetHero()->Revived();  // only from Losing
  EXPECT_EQ(GetHero()->State(), State::Idle);
}

TEST_F(HeroStateTest, AHeroPreviewKeepsOnlyItsLooks) {
  engine::GameObject* item = engine::Instantiate(KelFactory::Heros::Get(0));
  ASSERT_NE(item, nullptr);
  item->GetComponent<Hero>()->SetupForPreview(true, 2);
  // One frame runs between the setup and the checks, so the parts are expected to be gone after a
  // frame, not necessarily as soon as SetupForPreview() returns.
  app.Step(1, kStep);
  EXPECT_EQ(item->GetComponent<Hero>(), nullptr);
  EXPECT_EQ(item->GetComponent<HeroMovement>(), nullptr);
  EXPECT_EQ(item->GetComponentInChildren<HeroDecal>(), nullptr);
  EXPECT_EQ(item->GetComponentInChildren<engine::Collider>(), nullptr);
  EXPECT_EQ(item->GetComponentInChildren<Brimel::SimpleAnimation>(), nullptr);
  EXPECT_EQ(item->transform->LocalPosition(), glm::vec3(0));
  // The 2 passed to SetupForPreview() becomes the local scale on all three axes.
  EXPECT_EQ(item->transform->LocalScale(), glm::vec3(2));
  EXPECT_EQ(item->GetComponentInChildren<HeroShadow>(), nullptr);
  EXPECT_NE(item->transform->Find("Visual/Bounce/Ball"), nullptr);  // the ball itself stays
}

}  // namespace
}  // namespace play_test
