// The chest popups on the real game and templates: the nine-chest board with three and with four keys,
// its advert offer, leaving blocked while keys remain and a chest is closed, the real home screen opening
// it; the daily chest before it is due, once due, and tapped twice; the keys a chest rolls paid and
// shown; what the rewards popup shows for each kind of reward; and the profile on disk after every chest
// and advert.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/GameManager.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayModel.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Services.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/chests/Popup_Chest.h"
#include "screens/chests/Popup_OpenChest.h"
#include "screens/chests/Popup_Rewards.h"
#include "screens/chests/UiChestItem.h"
#include "screens/main/State_Main.h"
#include "screens/main/UiDailyReward.h"
#include "support/ChestSupport.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/FakeDeviceClock.h"
#include "support/GameLaunch.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using Kel::Game;
using Kel::KelConfig;
using Kel::Popup_Chest;
using Kel::Popup_OpenChest;
using Kel::Popup_Rewards;
using Kel::Profile;
using Kel::UiChestItem;
using namespace testing_support;
using Notice = FakeAdNetwork::Notice;

namespace {

constexpr const char* kBoard = "Game/Canvas/Popup_OpenChest";
constexpr const char* kRewards = "Game/Canvas/Popup_Rewards";
constexpr const char* kCollect = "Game/Canvas/Popup_Rewards/Panel/Collect";
constexpr const char* kRewardedZone = "house-rewarded";
constexpr const char* kInterstitialZone = "house-interstitial";
// Every chest of the tests pays exactly this.
constexpr int kChestGems = 5;

Kel::Config::RewardData FixedGems(int gems) {
  Kel::Config::RewardData table;
  table.packs.resize(1);
  table.packs[0].gems = {100, gems, gems};
  return table;
}

Kel::Config::RewardData FixedKeys(int keys) {
  Kel::Config::RewardData table;
  table.packs.resize(1);
  table.packs[0].keys = {100, keys, keys};
  return table;
}

class ChestsTest : public ::testing::Test {
 protected:
  // Over a stand-in home screen (tests/fixtures/screens), or with `fixture` empty over the real one.
  explicit ChestsTest(const std::string& fixture = "screens") : overlay(fixture) { clock.Move(0.5); }
  void SetUp() override {
    network.ScriptLoads(kRewardedZone, std::vector<FakeAdNetwork::Load>(8, FakeAdNetwork::Load::Fill));
    network.ScriptLoads(kInterstitialZone, std::vector<FakeAdNetwork::Load>(8, FakeAdNetwork::Load::Fill));
    ASSERT_TRUE(LaunchGame(app));
    app.StepSeconds(2.5f);
    ASSERT_NE(Game::Instance()->CurrentState(), nullptr);
    KelConfig::Rewards()->chests = FixedGems(kChestGems);
    KelConfig::DailyReward()->reward = FixedGems(40);
    // Past the level below which interstitials are held back.
    Profile::SetLevel(10);
    // Both advert zones loaded.
    app.StepSeconds(4);
  }

  Popup_OpenChest* OpenBoard(int keys) {
    Profile::EarnKeys(keys);
    Popup_OpenChest* board = Game::Instance()->OpenPopup<Popup_OpenChest>();
    app.StepSeconds(1.1f);
    return board;
  }
  // The board's chests, in order, the hidden template left out.
  std::vector<UiChestItem*> Chests() {
    std::vector<UiChestItem*> chests;
    engine::GameObject* board = app.Find(std::string(kBoard) + "/Board");
    if (!board) return chests;
    for (engine::Transform* child : board->transform->Children())
      if (auto* chest = child->gameObject->GetComponent<UiChestItem>();
          chest && child->gameObject->ActiveSelf())
        chests.push_back(chest);
    return chests;
  }
  // Taps chest `index` and collects what it gave, as a player does.
  void OpenChest(size_t index) {
    std::vector<UiChestItem*> chests = Chests();
    ASSERT_LT(index, chests.size());
    ui.TapAt(UiDriver::ScreenCenterOf(chests[index]->gameObject));
    app.StepSeconds(1.2f);
    ASSERT_NE(app.Find(kRewards), nullptr);
    ASSERT_TRUE(ui.ClickButton(kCollect));
    app.StepSeconds(1);
  }
  bool Shown(const char* child) {
    engine::GameObject* object = app.Find(std::string(kBoard) + "/" + child);
    return object && object->ActiveInHierarchy();
  }
  bool BoardOpen() {
    return Game::Instance()->CurrentPopup() == app.Find(kBoard)->GetComponent<Popup_OpenChest>();
  }
  int Shows(const char* zone) {
    return static_cast<int>(
        std::count(network.calls.begin(), network.calls.end(), std::string("showAd ") + zone));
  }

  int Sent(const std::string& call) const {
    return static_cast<int>(std::count(analytics.calls.begin(), analytics.calls.end(), call));
  }
  // Once it has come in, the rewards popup shows the key line with `keys`, not "Nothing this time".
  void ExpectTheRewardsShowKeys(int keys) {
    app.StepSeconds(1.2f);
    engine::GameObject* object = app.Find(kRewards);
    const Popup_Rewards* shown = object ? object->GetComponent<Popup_Rewards>() : nullptr;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->keysContent->ActiveSelf());
    EXPECT_EQ(shown->keysLabel->text, "+" + std::to_string(keys));
    EXPECT_FALSE(shown->emptyContent->ActiveSelf());
  }

  FakeDeviceClock clock;
  FakeAdNetwork network;
  FakeAnalytics analytics;
  ResourceOverlay overlay;
  TestApp app{TestApp::Options{overlay.Folder()}};
  UiDriver ui{app};
};

TEST_F(ChestsTest, WithThreeKeysTheAdvertComesAfterTheThirdChestAndLeavingShowsTheInterstitial) {
  const int gems = Profile::Gems();
  const int opened = UiChestItem::TotalOpened();
  ASSERT_NE(OpenBoard(3), nullptr);
  ASSERT_EQ(Chests().size(), 9u);
  EXPECT_FALSE(Shown("Advert"));
  EXPECT_FALSE(Shown("Continue"));
  for (size_t i = 0; i < 3; ++i) {
    OpenChest(i);
    // Every chest is on disk as soon as it has paid: the spent key, the gems and the count.
    const Profile::Data disk = ProfileOnDisk();
    EXPECT_EQ(disk.keys, 2 - static_cast<int>(i));
    EXPECT_EQ(disk.gems, gems + kChestGems * static_cast<int>(i + 1));
    EXPECT_EQ(UiChestItem::TotalOpened(), opened + static_cast<int>(i) + 1);
    EXPECT_FALSE(Chests()[i]->button->IsInteractable());
  }
  EXPECT_TRUE(Shown("Advert"));
  EXPECT_FALSE(Shown("Continue"));
  ASSERT_TRUE(ui.ClickButton(std::string(kBoard) + "/NoThanks"));
  EXPECT_EQ(Shows(kInterstitialZone), 1);
  EXPECT_FALSE(BoardOpen());
}

TEST_F(ChestsTest, WithFourKeysThePlayerLeavesWithoutAnInterstitial) {
  ASSERT_NE(OpenBoard(4), nullptr);
  for (size_t i = 0; i < 4; ++i) OpenChest(i);
  EXPECT_EQ(ProfileOnDisk().keys, 0);
  ui.PressBack();
  EXPECT_EQ(Shows(kInterstitialZone), 0);
  EXPECT_FALSE(BoardOpen());
}

TEST_F(ChestsTest, TheBoardCannotBeLeftWhileKeysRemain) {
  ASSERT_NE(OpenBoard(3), nullptr);
  OpenChest(0);
  ui.PressBack();
  ASSERT_TRUE(ui.ClickButton(std::string(kBoard) + "/NoThanks"));
  app.StepSeconds(1);
  EXPECT_TRUE(BoardOpen());
  EXPECT_EQ(Shows(kInterstitialZone), 0);
  EXPECT_EQ(Profile::Keys(), 2);
}

TEST_F(ChestsTest, AChestOpensOnce) {
  ASSERT_NE(OpenBoard(3), nullptr);
  OpenChest(0);
  Chests()[0]->Open();  // what a tap that reached it anyway would do
  ui.TapAt(UiDriver::ScreenCenterOf(Chests()[0]->gameObject));
  app.StepSeconds(1.2f);
  EXPECT_EQ(Profile::Keys(), 2);
}

TEST_F(ChestsTest, AWatchedAdvertGivesThreeKeysAndAnUnfinishedOneNothing) {
  struct Case {
    std::vector<Notice> notices;
    int keys;
  };
  const Case cases[] = {{{Notice::Opened, Notice::Rewarded, Notice::Closed}, 3},
                        {{Notice::Opened, Notice::Closed}, 0},
                        {{Notice::Error}, 0}};
  ASSERT_NE(OpenBoard(3), nullptr);
  for (size_t i = 0; i < 3; ++i) OpenChest(i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Zones reload between shows.
    app.StepSeconds(4);
    network.ScriptShow(kRewardedZone, c.notices);
    ASSERT_TRUE(ui.ClickButton(std::string(kBoard) + "/Advert"));
    app.Step();
    EXPECT_EQ(Profile::Keys(), c.keys);
    EXPECT_EQ(ProfileOnDisk().keys, c.keys);
    EXPECT_EQ(Shown("Advert"), c.keys == 0);
    if (c.keys == 0) {
      EXPECT_TRUE(
          app.Find(std::string(kBoard) + "/Advert")->GetComponent<engine::Button>()->IsInteractable());
    }
    if (c.keys > 0) {
      for (size_t k = 0; k < 3; ++k) OpenChest(3 + k);
      EXPECT_TRUE(Shown("Advert"));
    }
  }
}

TEST_F(ChestsTest, AllNineOpenedShowTheContinueButton) {
  ASSERT_NE(OpenBoard(9), nullptr);
  for (size_t i = 0; i < 9; ++i) OpenChest(i);
  EXPECT_TRUE(Shown("Continue"));
  EXPECT_FALSE(Shown("Advert"));
  ASSERT_TRUE(ui.ClickButton(std::string(kBoard) + "/Continue"));
  EXPECT_FALSE(BoardOpen());
  EXPECT_EQ(Shows(kInterstitialZone), 0);
}

TEST_F(ChestsTest, ABoardChestThatRollsKeysPaysThemAndTheCounterShowsThemArriving) {
  KelConfig::Rewards()->chests = FixedKeys(2);
  ASSERT_NE(OpenBoard(3), nullptr);
  const std::string counter = std::string(kBoard) + "/Header/Keys/Count";
  EXPECT_EQ(app.Find(counter)->GetComponent<engine::Text>()->text, "3");
  std::vector<UiChestItem*> chests = Chests();
  ui.TapAt(UiDriver::ScreenCenterOf(chests[0]->gameObject));
  // One key spent, two paid, on disk at once, and the board's counter says so.
  EXPECT_EQ(Profile::Keys(), 4);
  EXPECT_EQ(ProfileOnDisk().keys, 4);
  EXPECT_EQ(app.Find(counter)->GetComponent<engine::Text>()->text, "4");
  EXPECT_EQ(Sent("resource source key 2 chest openchest"), 1);
  ExpectTheRewardsShowKeys(2);
}

TEST_F(ChestsTest, KeysTheLastChestsGaveDoNotHoldTheFinishedBoard) {
  ASSERT_NE(OpenBoard(9), nullptr);
  for (size_t i = 0; i < 8; ++i) OpenChest(i);
  KelConfig::Rewards()->chests = FixedKeys(1);
  OpenChest(8);
  ASSERT_EQ(Profile::Keys(), 1);
  EXPECT_TRUE(Shown("Continue"));
  ASSERT_TRUE(ui.ClickButton(std::string(kBoard) + "/Continue"));
  EXPECT_FALSE(BoardOpen()) << "no chest is left to spend the key on";
  EXPECT_EQ(ProfileOnDisk().keys, 1) << "the key stays for the next board";
}

// The real home screen opens the board as it starts when the player holds three keys.
class HomeChestTest : public ChestsTest {
 protected:
  HomeChestTest() : ChestsTest("") {}
};

TEST_F(HomeChestTest, TheHomeScreenOpensTheBoardWithThreeKeysAndTheBoardLeadsBackHome) {
  Profile::EarnKeys(3);
  ASSERT_NE(Game::Instance()->OpenState<Kel::State_Main>(true), nullptr);
  app.StepSeconds(1.2f);
  ASSERT_NE(app.Find(kBoard), nullptr);
  ASSERT_TRUE(BoardOpen());
  for (size_t i = 0; i < 3; ++i) OpenChest(i);
  ASSERT_TRUE(ui.ClickButton(std::string(kBoard) + "/NoThanks"));
  app.StepSeconds(1);
  EXPECT_EQ(Game::Instance()->CurrentPopup(), nullptr);
  EXPECT_EQ(ProfileOnDisk().keys, 0);
}

// The daily chest, opened by the home screen's daily-reward button (its real template).
class DailyChestTest : public ChestsTest {
 protected:
  void SetUp() override {
    ChestsTest::SetUp();
    auto prefab = engine::Service<engine::ResourceStore>().Load<engine::Prefab>("Menus/UiDailyReward");
    ASSERT_TRUE(prefab);
    engine::GameObject* clone = engine::Instantiate(prefab->Root(), Game::Instance()->Canvas()->transform);
    clone->name = "UiDailyReward";
    daily = clone->GetComponent<Kel::UiDailyReward>();
    app.Step();
  }
  // Moves the device clock (and the game's) on until the chest is due, and lets the button see it.
  void MakeDue() {
    const auto config = KelConfig::DailyReward();
    clock.Move(
        Brimel::Online::Timer::GetRemainSeconds(config->timerId, static_cast<float>(config->interval)) + 1);
    app.StepSeconds(1.1f);
  }
  Popup_Chest* Chest() {
    engine::GameObject* object = app.Find("Game/Canvas/Popup_Chest");
    return object ? object->GetComponent<Popup_Chest>() : nullptr;
  }
  Kel::UiDailyReward* daily = nullptr;
};

TEST_F(DailyChestTest, BeforeItIsDueTheButtonOpensNoChest) {
  ASSERT_TRUE(ui.ClickButton("Game/Canvas/UiDailyReward"));
  app.StepSeconds(1);
  EXPECT_EQ(Chest(), nullptr);
  EXPECT_NE(app.Find("Game/Canvas/Popup_Confirm"), nullptr);
}

TEST_F(DailyChestTest, ADueChestPaysOnceWhenTappedTwiceAndClosesASecondLater) {
  const int gems = Profile::Gems();
  MakeDue();
  ASSERT_TRUE(ui.ClickButton("Game/Canvas/UiDailyReward"));
  app.StepSeconds(1.1f);
  ASSERT_NE(Chest(), nullptr);
  // Two quick taps on the chest: one roll.
  const glm::vec2 chest = UiDriver::ScreenCenterOf(app.Find("Game/Canvas/Popup_Chest/Chest"));
  ui.TapAt(chest);
  ui.TapAt(chest);
  EXPECT_EQ(Profile::Gems(), gems + 40);
  EXPECT_EQ(ProfileOnDisk().gems, gems + 40);
  // A second later it closes (and is gone once hidden), leaving the rewards on screen.
  app.StepSeconds(2);
  EXPECT_EQ(Chest(), nullptr);
  EXPECT_NE(app.Find(kRewards), nullptr);
  EXPECT_EQ(Game::Instance()->CurrentPopup(), app.Find(kRewards)->GetComponent<Popup_Rewards>());
}

TEST_F(DailyChestTest, ADailyChestThatRollsKeysPaysThemAndShowsThem) {
  KelConfig::DailyReward()->reward = FixedKeys(3);
  const int keys = Profile::Keys();
  MakeDue();
  ASSERT_TRUE(ui.ClickButton("Game/Canvas/UiDailyReward"));
  app.StepSeconds(1.1f);
  ASSERT_TRUE(ui.ClickButton("Game/Canvas/Popup_Chest/Chest"));
  EXPECT_EQ(Profile::Keys(), keys + 3);
  EXPECT_EQ(ProfileOnDisk().keys, keys + 3);
  EXPECT_EQ(Sent("resource source key 3 chest dailyreward"), 1);
  ExpectTheRewardsShowKeys(3);
}

// What the rewards popup shows for each kind of reward.
TEST_F(ChestsTest, TheRewardsPopupShowsWhatTheChestGave) {
  struct Case {
    int gems, hero, boost, keys;
    bool empty, gemLine, item;
    const char* caption;
  };
  const Case cases[] = {
      {25, 0, 0, 0, false, true, false, ""},
      {0, kExtraItemId, 0, 0, false, false, true, "Skin"},
      {0, 0, kExtraItemId, 0, false, false, true, "Boost"},
      {10, kExtraItemId, kExtraItemId, 0, false, true, true, "Skin"},
      {0, 0, 0, 0, true, false, false, ""},
      {0, 0, 0, 2, false, false, false, ""},
      {10, 0, 0, 1, false, true, false, ""},
      // Ids the game does not know show no item.
      {0, 70, 0, 0, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gems << " gems, hero " << c.hero << ", boost " << c.boost << ", "
                                    << c.keys << " keys");
    Popup_Rewards* popup = Game::Instance()->OpenPopup<Popup_Rewards>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(c.gems, c.hero, c.boost, 0.5f, c.keys);
    app.StepSeconds(1.6f);
    EXPECT_EQ(popup->emptyContent->ActiveSelf(), c.empty);
    EXPECT_EQ(popup->gemsContent->ActiveSelf(), c.gemLine);
    if (c.gemLine) {
      EXPECT_EQ(popup->gemsLabel->text, "+" + std::to_string(c.gems));
    }
    EXPECT_EQ(popup->keysContent->ActiveSelf(), c.keys > 0);
    if (c.keys > 0) {
      EXPECT_EQ(popup->keysLabel->text, "+" + std::to_string(c.keys));
    }
    if (c.gemLine && c.keys > 0) {
      // Side by side in the panel, apart.
      glm::vec3 gemCorners[4], keyCorners[4], panel[4];
      dynamic_cast<engine::RectTransform*>(popup->gemsContent->transform)->GetWorldCorners(gemCorners);
      dynamic_cast<engine::RectTransform*>(popup->keysContent->transform)->GetWorldCorners(keyCorners);
      dynamic_cast<engine::RectTransform*>(popup->gemsContent->transform->Parent())->GetWorldCorners(panel);
      EXPECT_LT(gemCorners[2].x, keyCorners[0].x);
      EXPECT_GT(gemCorners[0].x, panel[0].x);
      EXPECT_LT(keyCorners[2].x, panel[2].x);
      EXPECT_FLOAT_EQ(gemCorners[0].y, keyCorners[0].y);
    }
    EXPECT_EQ(popup->heroContent->ActiveSelf(), c.item);
    EXPECT_EQ(popup->heroLable->transform->Parent()->gameObject->ActiveSelf(), c.item);
    if (c.item) {
      EXPECT_EQ(popup->heroLable->text, c.caption);
      ASSERT_EQ(popup->heroContent->transform->Children().size(), 1u);
      const engine::Transform* preview = popup->heroContent->transform->Children()[0];
      // A still copy: no colliders, no hero behaviour, at the preview's scale.
      EXPECT_EQ(preview->gameObject->GetComponentInChildren<engine::Collider>(), nullptr);
      EXPECT_EQ(preview->gameObject->GetComponentInChildren<Kel::Hero>(true), nullptr);
      EXPECT_FLOAT_EQ(preview->LocalScale().x,
                      c.hero > 0 ? Popup_Rewards::kHeroScale : Popup_Rewards::kBoostScale);
    }
    ui.PressBack();
    app.StepSeconds(1);
  }
}

TEST_F(ChestsTest, AChestThatGivesAHeroPutsItOnAtOnceAndKeepsItOnDisk) {
  Kel::Config::RewardData table;
  table.packs.resize(1);
  table.packs[0].chanceHero = 100;
  KelConfig::Rewards()->chests = table;
  // Every hero but one owned, so the roll has that one to give.
  const int heroes = static_cast<int>(Kel::KelFactory::Heros::All().size());
  ASSERT_GT(heroes, kExtraItemId);
  for (int id = 0; id < heroes; ++id)
    if (id != kExtraItemId) Profile::AddHero(id);
  ASSERT_NE(OpenBoard(3), nullptr);
  OpenChest(0);
  EXPECT_EQ(Profile::Hero(), kExtraItemId);
  EXPECT_EQ(Kel::PlayModel::heroId, kExtraItemId);
  const Profile::Data disk = ProfileOnDisk();
  EXPECT_EQ(disk.heroId, kExtraItemId);
  EXPECT_NE(std::find(disk.heros.begin(), disk.heros.end(), kExtraItemId), disk.heros.end());
}

}  // namespace
