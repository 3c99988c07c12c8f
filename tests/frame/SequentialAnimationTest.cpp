// SequentialAnimation: the list plays round and round, starting after the clip the player plays itself.
#include <gtest/gtest.h>

#include "frame/SequentialAnimation.h"
#include "support/AnimationClips.h"
#include "support/TestApp.h"

using namespace engine;
using namespace testing_support;
using Brimel::SequentialAnimation;

namespace {

// Steps a real player frame by frame and records which clip runs, to show that the sequence
// follows its list in order, wraps at the end, and copes with a list of one or none.
TEST(SequentialAnimationTest, PlaysTheListInTurnAfterTheFirstClip) {
  TestApp app;
  Animation* player = MakePlayer({MakeClip("Intro", 0.3f), MakeClip("A", 0.3f), MakeClip("B", 0.3f)}, true);
  auto* sequence = player->gameObject->AddComponent<SequentialAnimation>();
  sequence->target = player;
  sequence->animations = {{"Intro"}, {"A"}, {"B"}};
  std::vector<std::string> order;
  for (int frame = 0; frame < 120; ++frame) {
    app.Step(1, 0.02f);
    // A clip is noted only when it differs from the last one noted, so the 15 or so frames of a
    // 0.3 s clip make one entry.
    for (const char* name : {"Intro", "A", "B"})
      if (player->IsPlaying(name) && (order.empty() || order.back() != name)) order.push_back(name);
  }
  const std::vector<std::string> expected = {"Intro", "A", "B", "Intro", "A", "B", "Intro", "A"};
  // 120 frames of 0.02 s are 2.4 s, room for eight clips; seven are required, which tolerates
  // frames lost at the changes.
  ASSERT_GE(order.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 7),
            std::vector<std::string>(expected.begin(), expected.begin() + 7));
  EXPECT_EQ(sequence->currState->Name(), order.back());
}

TEST(SequentialAnimationTest, AListOfOneReplaysItAndAnEmptyListNothing) {
  TestApp app;
  Animation* player = MakePlayer({MakeClip("Only", 0.2f)}, true);
  auto* sequence = player->gameObject->AddComponent<SequentialAnimation>();
  sequence->target = player;
  // Outlasts the 0.2 s clip, so with an empty list the player falls silent.
  app.StepSeconds(0.5f);
  EXPECT_FALSE(player->IsPlaying());
  sequence->animations = {{"Only"}};
  app.Step();
  EXPECT_TRUE(player->IsPlaying("Only"));
  // With one entry the index after the last is the first again.
  EXPECT_EQ(sequence->currIndex, 0);
}

}  // namespace
