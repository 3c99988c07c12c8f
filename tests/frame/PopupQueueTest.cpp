// Deferred popup commands: one per frame, in order, with delays counted only while no popup is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/PopupQueue.h"
#include "support/TestApp.h"
#include "support/TestScreens.h"

using Brimel::GameManager;
using Brimel::PopupQueue;
using namespace testing_support;

namespace {

// Commands append to ran, which so records both whether and in what order they ran. The app is
// declared before game because members are built in that order and the game manager is looked up
// once the app exists.
class PopupQueueTest : public ::testing::Test {
 protected:
  TestApp app{TestApp::Options{Fixture("frame")}};
  GameManager* game = GameManager::Game();
  std::vector<std::string> ran;
};

TEST_F(PopupQueueTest, RunsOnePerFrameInOrder) {
  PopupQueue::Add(0, [this] { ran.push_back("a"); });
  PopupQueue::Add(0, [this] { ran.push_back("b"); });
  // After an Add, the game object carries the component that belongs to the queue.
  EXPECT_NE(game->gameObject->GetComponent<PopupQueue::MonoPopupQueue>(), nullptr);
  app.Step();
  EXPECT_EQ(ran, std::vector<std::string>{"a"});
  app.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(PopupQueue::Count(), 0u);
}

TEST_F(PopupQueueTest, WaitsWhileAPopupIsOpen) {
  auto* popup = game->OpenPopup<Popup_Alpha>();
  PopupQueue::Add(0, [this] { ran.push_back("reward"); });
  // With a delay of 0 and three seconds of frames, the open popup is the one thing holding the
  // command back.
  app.StepSeconds(3);
  EXPECT_TRUE(ran.empty());
  game->ClosePopup(popup);
  app.Step();
  EXPECT_EQ(ran, std::vector<std::string>{"reward"});
}

TEST_F(PopupQueueTest, DelayCountsOnlyFramesWithoutAPopup) {
  PopupQueue::Add(2, [this] { ran.push_back("late"); });
  // This uses 1.5 of the 2 seconds. The 5 seconds under the popup do not count, so 0.4 more makes
  // 1.9 and the final 0.2 makes 2.1, past the delay.
  app.StepSeconds(1.5f);
  auto* popup = game->OpenPopup<Popup_Alpha>();
  app.StepSeconds(5);
  EXPECT_TRUE(ran.empty());
  game->ClosePopup(popup);
  app.StepSeconds(0.4f);
  EXPECT_TRUE(ran.empty());
  app.StepSeconds(0.2f);
  EXPECT_EQ(ran, std::vector<std::string>{"late"});
}

TEST_F(PopupQueueTest, CommandMayOpenAPopupThatHoldsTheRest) {
  PopupQueue::Add(0, [this] { game->OpenPopup<Popup_Beta>(); });
  PopupQueue::Add(0, [this] { ran.push_back("after"); });
  // The first frame opens the popup, and the second command then waits through the other two.
  app.Step(3);
  EXPECT_TRUE(ran.empty());
  game->ClosePopup(true);
  app.Step();
  EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

}  // namespace
