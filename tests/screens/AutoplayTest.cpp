// The autoplay bot in the real game, in the harness: it turns down a revive and tries again after the
// loss, opens the chests its keys pay for, takes the daily chest when it is due, and its watchdog ends a
// run that waits on a screen it cannot leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "frame/Popup_Confirm.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/autoplay/Autoplay.h"
#include "screens/boot/KelGame.h"
#include "screens/chests/Popup_OpenChest.h"
#include "screens/chests/UiChestItem.h"
#include "screens/main/State_Main.h"
#include "screens/main/UiDailyReward.h"
#include "screens/playing/Popup_Prelose.h"
#include "screens/playing/State_Playing.h"
#include "screens/rateus/Popup_Rateus.h"
#include "screens/rateus/Rateus.h"
#include "screens/shop/Popup_Shop.h"
#include "screens/shop/UiShopItem.h"
#include "support/ChestSupport.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/FakeDeviceClock.h"
#include "support/GameLaunch.h"
#include "support/NetworkSteps.h"
#include "support/ProgressSupport.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

// Launches the real game in the harness, adds an Autoplay component with a planned number of
// attempts and steps frames until the screen, the report or the quit request shows the outcome.
// Start comes first in a test because it fills the game pointer that On and Over read. The clock,
// advert and analytics fakes belong to the fixture, so a test can jump the time and read back
// recorded calls. Where the bot's printed lines matter, stdout is captured around the stepping and
// searched afterwards, with CountOf telling one occurrence from several.
int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() {
    network.ScriptLoads("house-rewarded", std::vector<FakeAdNetwork::Load>(20, FakeAdNetwork::Load::Fill));
  }

  // The game on its home screen with the bot playing `attempts` attempts.
  Kel::Autoplay* Start(int attempts) {
    if (!LaunchGame(app)) return nullptr;
    // The wait carries the game past its start-up delay to the home screen before the bot exists.
    // The game pointer is read after the launch, when the scene has its game object.
    StepNetworked(app, 2.5f);
    game = Kel::Game::Instance();
    Kel::Autoplay* bot = engine::GameObject::Create("Autoplay")->AddComponent<Kel::Autoplay>();
    bot->Plan(attempts, false);
    return bot;
  }
  // Steps frames (and the device clock with them) until `done`; false when `frames` pass first.
  bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
    // The condition is tested before a step, so one that already holds costs no frames, and once
    // more after the last step. The default 3000 frames move the device clock by 50 seconds.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      clock.Move(1.0 / 60.0);
      app.Step();
    }
    return done();
  }
  template <class T>
  bool On() const {
    // A dynamic_cast of a null pointer gives null, so having no current state counts as false.
    return dynamic_cast<T*>(game->CurrentState()) != nullptr;
  }
  template <class T>
  bool Over() const {
    return dynamic_cast<T*>(game->CurrentPopup()) != nullptr;
  }

  FakeDeviceClock clock;
  TestApp app;
  FakeAdNetwork network;
  FakeAnalytics analytics;
  Kel::Game* game = nullptr;
};

TEST_F(AutoplayTest, ALateLossIsNotRevivedAndTheBotTriesTheSameLevelAgain) {
  Kel::Autoplay* bot = Start(1);
  ASSERT_NE(bot, nullptr);
  const int level = Kel::Profile::Level();
  ASSERT_TRUE(StepUntil([&] { return On<Kel::State_Playing>(); })) << "the bot taps the start area";
  app.StepSeconds(0.5f);
  Kel::PlayModel::stats.killObstacles = 20;  // past the revive threshold
  Kel::PlayGround::GetHero()->Losing();
  app.Step();
  app.StepSeconds(Kel::State_Playing::kLoseBeatSeconds);  // the burst plays first
  ASSERT_TRUE(Over<Kel::Popup_Prelose>()) << "the revive is offered";
  ASSERT_TRUE(StepUntil([&] { return bot->Report().Played() == 1; })) << "the bot says no, thanks";
  EXPECT_EQ(bot->Report().Lost(), 1);
  EXPECT_EQ(std::count(network.calls.begin(), network.calls.end(), "showAd house-rewarded"), 0)
      << "no advert was watched for a revive";
  ASSERT_TRUE(StepUntil([&] { return engine::Application::IsQuitRequested(); }))
      << "the bot tries again from the lose popup, and with its one attempt played it quits at home";
  EXPECT_TRUE(On<Kel::State_Main>());
  EXPECT_EQ(Kel::Profile::Level(), level);
  EXPECT_EQ(engine::Application::ExitCode(), 0);
}

TEST_F(AutoplayTest, WithThreeKeysTheBotOpensChestsWhileItHasKeysAndLeavesTheBoard) {
  struct Case {
    const char* name;
    Kel::Config::RewardData::Pack pack;  // what every chest gives
    int opened, keysLeft;
  };
  Kel::Config::RewardData::Pack gems, key;
  gems.gems = {100, 5, 5};
  key.keys = {100, 1, 1};
  const Case cases[] = {
      {"chests of gems", gems, 3, 0},
      // Each chest pays back its key: the bot opens all nine and leaves with its three keys, for the next
      // board.
      {"chests of keys", key, 9, 3},
  };
  Kel::Autoplay* bot = Start(5);
  ASSERT_NE(bot, nullptr);
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kel::KelConfig::Rewards()->chests.packs = {c.pack};
    Kel::Profile::EarnKeys(3 - Kel::Profile::Keys());
    testing::internal::CaptureStdout();
    ASSERT_NE(game->OpenPopup<Kel::Popup_OpenChest>(), nullptr);
    const bool left = StepUntil([&] { return game->PopupCount() == 0 && On<Kel::State_Main>(); }, 6000);
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(left) << output;
    EXPECT_EQ(Kel::Profile::Keys(), c.keysLeft);
    total += c.opened;
    EXPECT_EQ(Kel::UiChestItem::TotalOpened(), total);
    EXPECT_NE(output.find("chests: opened " + std::to_string(c.opened) + "\n"), std::string::npos) << output;
  }
}

TEST_F(AutoplayTest, TheBotTakesTheDailyChestWhenItIsDue) {
  Kel::Autoplay* bot = Start(5);
  ASSERT_NE(bot, nullptr);
  testing::internal::CaptureStdout();
  clock.Move(2 * 24 * 3600.0);  // two days on: the daily chest is overdue
  // The home screen of the next return at the latest finds the chest due.
  const bool told = StepUntil([&] { return bot->Report().Played() == 2; }, 6000);
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(told) << output;
  EXPECT_TRUE(std::regex_search(
      output, std::regex("\\ndaily chest: [0-9]+ gems(, [0-9]+ keys)?(, skin [0-9]+)?(, boost [0-9]+)?\\n")))
      << output;
  EXPECT_EQ(CountOf(output, "daily chest: "), 1) << "the chest is taken once, when it is due\n" << output;
}

TEST_F(AutoplayTest, TheBotClosesTheRateUsPromptAndPlaysOn) {
  Kel::Autoplay* bot = Start(3);
  ASSERT_NE(bot, nullptr);
  Kel::Rateus::SetCurrent(0);  // never rated: returns home with a reward bring the prompt
  bool prompted = false;
  testing::internal::CaptureStdout();
  const bool done = StepUntil(
      [&] {
        // The flag latches, because the popup is long closed by the time the quit request ends the
        // wait.
        prompted = prompted || Over<Kel::Popup_Rateus>();
        return engine::Application::IsQuitRequested();
      },
      8000);
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(done) << output;
  EXPECT_TRUE(prompted) << output;
  EXPECT_EQ(bot->Report().Played(), 3);
  EXPECT_EQ(engine::Application::ExitCode(), 0);
  EXPECT_EQ(Kel::Rateus::Current(), 0) << "closed without rating";
}

TEST_F(AutoplayTest, AfterAWinTheBotBuysTheCheapestSkinItCanAffordThroughTheShopAndNoMore) {
  Kel::Autoplay* bot = Start(1);
  ASSERT_NE(bot, nullptr);
  // Enough for the two cheapest skins: the bot takes the cheaper, once.
  constexpr int kCheapest = 1, kNext = 3;
  Kel::Profile::data.gems = 700;
  int price = 0;
  // Besides confirming which skin is cheapest, this call fills in the price that the printed line
  // and the analytics record are compared with below.
  ASSERT_EQ(Kel::Popup_Shop::CheapestAffordable(Kel::UiShopItem::ShopItemType::Hero, &price), kCheapest);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(StepUntil([&] { return On<Kel::State_Playing>(); }));
  app.StepSeconds(0.5f);
  Kel::PlayGround::GetHero()->Win();  // the level's end, reached at once
  bool shopped = false;
  const bool done = StepUntil(
      [&] {
        // Latched for the same reason as in the rate-us test: the shop is shut again before the
        // run quits.
        shopped = shopped || Over<Kel::Popup_Shop>();
        return engine::Application::IsQuitRequested();
      },
      6000);
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(done) << output;
  EXPECT_EQ(bot->Report().Won(), 1) << output;
  EXPECT_TRUE(shopped) << "through the real shop\n" << output;
  EXPECT_NE(
      output.find("shop: bought hero " + std::to_string(kCheapest) + " for " + std::to_string(price) + "\n"),
      std::string::npos)
      << output;
  EXPECT_EQ(CountOf(output, "shop: bought"), 1) << output;
  EXPECT_TRUE(Kel::Profile::HasHero(kCheapest));
  EXPECT_FALSE(Kel::Profile::HasHero(kNext));
  EXPECT_EQ(Kel::Profile::Hero(), kCheapest);
  // Read from the saved profile, so the purchase must have been written out and not just held in
  // memory.
  EXPECT_EQ(ProfileOnDisk().heroId, kCheapest);
  EXPECT_NE(
      std::find(analytics.calls.begin(), analytics.calls.end(),
                "resource sink gem " + std::to_string(price) + " unlock Hero_" + std::to_string(kCheapest)),
      analytics.calls.end());
}

TEST_F(AutoplayTest, AScreenTheBotCannotLeaveEndsTheRunAsFailed) {
  Kel::Autoplay* bot = Start(3);
  ASSERT_NE(bot, nullptr);
  ASSERT_NE(game->OpenPopup<Brimel::Popup_Confirm>(), nullptr);  // no row in the bot's table
  testing::internal::CaptureStdout();
  // Steps just past the watchdog's frame limit. The fake device clock is not moved here, so the
  // frames alone must trip it.
  app.Step(static_cast<int>(Kel::Autoplay::kScreenFrames) + 2);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // A stuck run exits with 1, where a run that plays out its attempts exits with 0.
  EXPECT_EQ(engine::Application::ExitCode(), 1);
  EXPECT_NE(output.find("autoplay: stuck on Popup_Confirm for "), std::string::npos) << output;
  EXPECT_NE(output.find("autoplay: 0 played, 0 won, 0 lost\n"), std::string::npos) << output;
  // The report counts as finished although none of the three planned attempts was played.
  EXPECT_TRUE(bot->Report().Finished());
}

}  // namespace
