// The rate-us prompt on the real game object: when the joy count opens it, what a rating lights and
// brings out, that the store's review page is opened (through the platform, recorded here) only for 3
// stars or more, and that every way of closing it runs the opener's next task once, after it has left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/Game.h"
#include "screens/rateus/Popup_Rateus.h"
#include "screens/rateus/Rateus.h"
#include "support/ConfigSupport.h"
#include "support/GameLaunch.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using Kel::Game;
using Kel::KelConfig;
using Kel::Popup_Rateus;
using Kel::Rateus;
using namespace testing_support;

namespace {

constexpr const char* kPrompt = "Game/Canvas/Popup_Rateus";
constexpr const char* kReviewPage = "http://127.0.0.1:9/store/review?id=";

class RateusTest : public ::testing::Test {
 protected:
  RateusTest() : app(TestApp::Options{overlay.Folder()}) {}

  void SetUp() override {
    engine::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    ASSERT_TRUE(LaunchGame(app));
    app.StepSeconds(2.5f);
    ASSERT_NE(Game::Instance()->CurrentState(), nullptr);
    // Where the game is deployed its review page is set; here the address is only recorded.
    KelConfig::Instance().reviewPage = kReviewPage;
  }

  // One rewarded return to the home screen; true when it opened the prompt (which then comes in).
  bool AddJoy() {
    Rateus::AddJoy(1, [this] {
      ++nextTasks;
      popupOpenAtNextTask = Game::Instance()->CurrentPopup() != nullptr;
    });
    const bool prompted = dynamic_cast<Popup_Rateus*>(Game::Instance()->CurrentPopup()) != nullptr;
    if (prompted) app.StepSeconds(1.1f);
    return prompted;
  }
  bool PromptIsOpen() { return dynamic_cast<Popup_Rateus*>(Game::Instance()->CurrentPopup()) != nullptr; }
  std::string Path(const std::string& inPanel) { return std::string(kPrompt) + "/Panel/" + inPanel; }
  std::vector<bool> LitStars() {
    std::vector<bool> lit;
    for (int i = 1; i <= 5; ++i)
      lit.push_back(app.Find(Path("Stars/Star" + std::to_string(i) + "/On"))->ActiveSelf());
    return lit;
  }
  bool SendShows() { return app.Find(Path("Send"))->ActiveSelf(); }
  std::string CloseLabel() { return app.Find(Path("Close/Label"))->GetComponent<engine::Text>()->text; }
  // Closes the prompt and lets it hide, so that the next prompt is a new one.
  void Settle() { app.StepSeconds(1); }

  FakeDevice device;
  ResourceOverlay overlay{"screens"};
  TestApp app;
  UiDriver ui{app};
  std::vector<std::string> opened;
  int nextTasks = 0;
  bool popupOpenAtNextTask = true;
};

TEST_F(RateusTest, TheJoyCountOpensThePromptOnTheSecondRewardedReturnAndThenEveryFourth) {
  struct Step {
    bool prompted;
    int joyAfter;
  };
  const std::vector<Step> steps = {{false, 1}, {true, -2},  {false, -1}, {false, 0}, {false, 1},
                                   {true, -2}, {false, -1}, {false, 0},  {false, 1}, {true, -2}};
  int expectedTasks = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("rewarded return " + std::to_string(i + 1));
    EXPECT_EQ(AddJoy(), steps[i].prompted);
    EXPECT_EQ(Rateus::Joy(), steps[i].joyAfter);
    if (steps[i].prompted) {
      EXPECT_EQ(nextTasks, expectedTasks) << "the next task waits for the prompt";
      ui.PressBack();
      Settle();
    }
    ++expectedTasks;
    EXPECT_EQ(nextTasks, expectedTasks);
    EXPECT_FALSE(popupOpenAtNextTask);
    EXPECT_EQ(Rateus::Current(), 0) << "closing without a rating leaves none";
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(RateusTest, ThePromptOpensWithNoStarLitAndNoSendButtonEvenAfterAnEarlierLowRating) {
  Rateus::SetCurrent(2);
  Rateus::SetJoy(1);
  ASSERT_TRUE(AddJoy());
  EXPECT_EQ(Rateus::Current(), 0);
  EXPECT_EQ(LitStars(), std::vector<bool>(5, false));
  EXPECT_FALSE(SendShows());
  EXPECT_EQ(CloseLabel(), "NOT NOW");
}

TEST_F(RateusTest, AStarLightsItselfAndThoseBeforeItAndBringsOutTheSendButton) {
  Rateus::SetJoy(1);
  ASSERT_TRUE(AddJoy());
  ASSERT_TRUE(ui.ClickButton(Path("Stars/Star4")));
  EXPECT_EQ(Rateus::Current(), 4);
  EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_TRUE(SendShows());
  EXPECT_EQ(CloseLabel(), "LATER");
  ASSERT_TRUE(ui.ClickButton(Path("Stars/Star2")));
  EXPECT_EQ(Rateus::Current(), 2);
  EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(opened.empty()) << "only sending goes to the store";
  EXPECT_TRUE(PromptIsOpen());
}

class RatingTest : public RateusTest, public ::testing::WithParamInterface<int> {};

TEST_P(RatingTest, SendingClosesThePromptAndOpensTheReviewPageOnlyFromThreeStars) {
  const int stars = GetParam();
  const bool good = stars >= 3;
  Rateus::SetJoy(1);
  ASSERT_TRUE(AddJoy());
  ASSERT_TRUE(ui.ClickButton(Path("Stars/Star" + std::to_string(stars))));
  app.StepSeconds(1.1f);  // the send button comes in
  ASSERT_TRUE(ui.ClickButton(Path("Send")));

  EXPECT_FALSE(PromptIsOpen());
  EXPECT_EQ(nextTasks, 1);
  EXPECT_FALSE(popupOpenAtNextTask);
  const std::vector<std::string> expected =
      good ? std::vector<std::string>{kReviewPage + engine::Application::Identifier()}
           : std::vector<std::string>{};
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(Rateus::Current(), stars) << "the rating stays stored";

  // Four more rewarded returns bring the count back to 2: a low rating is asked again, a good one never.
  Settle();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AddJoy());
  EXPECT_EQ(AddJoy(), !good);
  EXPECT_EQ(Rateus::Current(), good ? stars : 0);
}

INSTANTIATE_TEST_SUITE_P(Stars, RatingTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Stars";
                         });

TEST_F(RateusTest, WithNoReviewPageConfiguredAGoodRatingOnlyClosesThePrompt) {
  KelConfig::Instance().reviewPage.clear();  // as the shipped configuration has it
  LogRecorder log;
  Rateus::SetJoy(1);
  ASSERT_TRUE(AddJoy());
  ASSERT_TRUE(ui.ClickButton(Path("Stars/Star5")));
  app.StepSeconds(1.1f);
  ASSERT_TRUE(ui.ClickButton(Path("Send")));
  EXPECT_FALSE(PromptIsOpen());
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.HasWarning("SocialAndSharing.OpenReviewPage: no address is configured"));
  EXPECT_EQ(nextTasks, 1);
}

TEST_F(RateusTest, TheBackKeyAndTheCloseButtonCloseThePromptOnceWhateverTheRating) {
  Rateus::SetJoy(1);
  ASSERT_TRUE(AddJoy());
  ASSERT_TRUE(ui.ClickButton(Path("Stars/Star5")));
  ui.PressBack();
  EXPECT_FALSE(PromptIsOpen());
  EXPECT_EQ(nextTasks, 1);
  // A second back step finds the prompt hiding: it no longer hears the key, and its handler ran once.
  ui.PressBack();
  Settle();
  EXPECT_EQ(nextTasks, 1);
  EXPECT_TRUE(opened.empty()) << "leaving is not sending";
  EXPECT_EQ(Rateus::Current(), 5) << "the rating was given; no prompt comes again";

  Rateus::SetCurrent(0);
  Rateus::SetJoy(1);
  ASSERT_TRUE(AddJoy());
  ASSERT_TRUE(ui.ClickButton(Path("Close")));
  EXPECT_FALSE(PromptIsOpen());
  EXPECT_EQ(nextTasks, 2);
}

}  // namespace
