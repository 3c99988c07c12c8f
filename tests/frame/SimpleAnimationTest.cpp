// SimpleAnimation: clips by id with the just-once rule, weighted random groups and the two modes.
#include <gtest/gtest.h>

#include "frame/SimpleAnimation.h"
#include "platform/core/Random.h"
#include "support/AnimationClips.h"
#include "support/TestApp.h"

using namespace engine;
using namespace testing_support;
using Brimel::SimpleAnimation;

namespace {

// Plays clips through SimpleAnimation by id or by a weighted draw from a group, and checks the
// player's state beside the component's own bookkeeping. lastId and lastGroup remember the latest
// request, while animLength counts down the time the clip has left and decides when DiscardNext
// accepts a new request. The component sits on a different object from the player, so it works
// only through target.
class SimpleAnimationTest : public ::testing::Test {
 protected:
  SimpleAnimationTest() {
    player = MakePlayer({MakeClip("Idle", 1, ClipWrapMode::Loop), MakeClip("Bounce", 0.5f),
                         MakeClip("Spin", 2), MakeClip("Wave", 0.8f)});
    simple = GameObject::Create("Driver")->AddComponent<SimpleAnimation>();
    simple->target = player;
    // Each entry is name, id, group and chance: Spin and Wave share group 2 with chances 3 and 1.
    simple->animations = {{"Idle", 0, 0, 1}, {"Bounce", 1, 1, 1}, {"Spin", 3, 2, 3}, {"Wave", 4, 2, 1}};
  }
  TestApp app;
  Animation* player;
  SimpleAnimation* simple;
};

TEST_F(SimpleAnimationTest, PlayByIdStartsTheClipAndTakesItsLength) {
  auto state = simple->PlayById(3);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->Name(), "Spin");
  EXPECT_TRUE(player->IsPlaying("Spin"));
  EXPECT_EQ(simple->lastId, 3);
  EXPECT_FLOAT_EQ(simple->animLength, 2.0f);
  app.StepSeconds(0.5f);
  EXPECT_NEAR(simple->animLength, 1.5f, 1e-3f);
  app.StepSeconds(3);
  EXPECT_LT(simple->animLength, 0);  // it keeps counting past the end
  // An unknown id gives null and leaves the record of the last clip alone.
  EXPECT_EQ(simple->PlayById(42), nullptr);
  EXPECT_EQ(simple->lastId, 3);
}

TEST_F(SimpleAnimationTest, JustOnceKeepsTheLastClipRunningAndFalseRestartsIt) {
  auto state = simple->PlayById(3, true);
  app.StepSeconds(0.5f);
  // The same state comes back with its time still at 0.5: a just-once request for the last id does
  // not rewind.
  EXPECT_EQ(simple->PlayById(3, true), state);
  EXPECT_NEAR(state->time, 0.5f, 1e-3f);
  EXPECT_EQ(simple->PlayById(3, false), state);
  EXPECT_FLOAT_EQ(state->time, 0);
}

TEST_F(SimpleAnimationTest, StopRewindsAndForgetsTheLastIdOnlyWhilePlaying) {
  auto state = simple->PlayById(3, true);
  app.StepSeconds(0.5f);
  simple->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FLOAT_EQ(state->time, 0);
  EXPECT_EQ(simple->lastId, -1);
  simple->PlayById(3, true);  // plays again: the last id was forgotten
  EXPECT_TRUE(player->IsPlaying("Spin"));
  app.StepSeconds(2.5f);  // Spin plays once and ends
  ASSERT_FALSE(player->IsPlaying());
  // Spin has already ended, so this call finds nothing playing and keeps lastId at 3, unlike the
  // first Stop, which reset it to -1.
  simple->Stop();
  EXPECT_EQ(simple->lastId, 3);
}

TEST_F(SimpleAnimationTest, DiscardNextKeepsTheRunningClipButRebuildsThePool) {
  auto running = simple->PlayById(1);
  auto state = simple->PlayRandom(2, SimpleAnimation::Mode::DiscardNext);
  EXPECT_EQ(state, running);
  EXPECT_TRUE(player->IsPlaying("Bounce"));
  EXPECT_EQ(simple->lastGroup, 2);
  // The pool holds each clip as many times as its chance, so a uniform pick from it is weighted.
  ASSERT_EQ(simple->groups.size(), 4u);  // Spin three times, Wave once
  EXPECT_EQ(simple->groups[0].name, "Spin");
  EXPECT_EQ(simple->groups[3].name, "Wave");
  app.StepSeconds(0.6f);  // Bounce's time is up: the next request is taken
  state = simple->PlayRandom(2, SimpleAnimation::Mode::DiscardNext);
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->Name() == "Spin" || state->Name() == "Wave");
  EXPECT_EQ(simple->PlayById(0)->Name(), "Idle");
  EXPECT_EQ(simple->lastGroup, -1);
}

TEST_F(SimpleAnimationTest, ChancesWeighTheDraw) {
  // A fixed seed makes the draws, and so the result, the same on every run.
  Random::InitState(1234);
  int spins = 0, waves = 0;
  for (int i = 0; i < 4000; ++i) {
    // StopPrevious lets each draw take effect; DiscardNext would keep the clip already running and
    // leave lastId unchanged.
    simple->PlayRandom(2, SimpleAnimation::Mode::StopPrevious);
    (simple->lastId == 3 ? spins : waves)++;
  }
  // Three of the four pool places are Spin, hence 0.75; over 4000 draws the tolerance is more than
  // four standard deviations.
  EXPECT_NEAR(spins / static_cast<double>(spins + waves), 0.75, 0.03);
}

TEST_F(SimpleAnimationTest, DrawingTheRunningClipDoesNotRestartItButResetsItsCountdown) {
  // With a single entry in the group, the second draw is bound to pick the clip that is running.
  simple->animations = {{"Spin", 3, 5, 1}};
  auto state = simple->PlayRandom(5);
  app.StepSeconds(0.5f);
  EXPECT_NEAR(simple->animLength, 1.5f, 1e-3f);
  EXPECT_EQ(simple->PlayRandom(5), state);
  EXPECT_NEAR(state->time, 0.5f, 1e-3f);
  // The clip stands at 0.5 s but the countdown is back at the full 2 s, so it now outlasts the
  // clip by half a second.
  EXPECT_FLOAT_EQ(simple->animLength, 2.0f);
  EXPECT_EQ(simple->PlayRandom(7), state);  // an empty group: what runs goes on
}

}  // namespace
