// The shop on the real game and templates, opened from the real home screen's shop button: paging a
// catalog of nine and of ten heroes, buying at exactly the price, refusing a price above the balance with
// a message that stays a second after the latest tap, unlocking an advert item (watched, closed early,
// failed), the ball behind the shop changing at once, the free-gems advert, and the profile on disk
// after every purchase and unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/UiShowHide.h"
#include "gameplay/AutoRotate.h"
#include "gameplay/Boost.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "gameplay/Purchasable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/rateus/Rateus.h"
#include "screens/shop/Popup_Shop.h"
#include "screens/shop/UiShopItem.h"
#include "support/ChestSupport.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeAnalytics.h"
#include "support/GameLaunch.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

namespace shop_test {
namespace {

using Kel::Popup_Shop;
using Kel::Profile;
using Kel::UiShopItem;
using testing_support::FakeAdNetwork;
using testing_support::ProfileOnDisk;
using Notice = FakeAdNetwork::Notice;

constexpr const char* kShop = "Game/Canvas/Popup_Shop";
constexpr const char* kShopButton = "Game/Canvas/State_Main/Shop";
constexpr const char* kZone = "house-rewarded";
// In the shipped catalog: hero 0 is the free default, hero 1 costs gems, hero 2 is unlocked by advert.
constexpr int kPricedHero = 1;
constexpr int kAdvertHero = 2;

std::string SlotPath(int slot) {
  return std::string(kShop) + "/Panel/Grid/Slot" + std::to_string(slot);
}
// The slot's card, which takes the tap.
std::string SlotButtonPath(int slot) {
  return SlotPath(slot) + "/Card";
}

int PriceOf(int heroId) {
  const Kel::Purchasable* item = UiShopItem::ItemOf(heroId, UiShopItem::ShopItemType::Hero);
  return item ? item->gemPrice : -1;
}

bool Owns(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class ShopTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ui.reset();
    app.reset();
  }

  void SetUp() override {
    LayOver(overlay);
    app = std::make_unique<testing_support::TestApp>(testing_support::TestApp::Options{overlay.Folder()});
    ui = std::make_unique<testing_support::UiDriver>(*app);
    network.ScriptLoads(kZone, std::vector<FakeAdNetwork::Load>(10, FakeAdNetwork::Load::Fill));
    ASSERT_TRUE(testing_support::LaunchGame(*app));
    Kel::Rateus::SetCurrent(5);  // rated already: no prompt over the shop
    app->StepSeconds(2.5f);
    ASSERT_NE(Kel::Game::Instance()->CurrentState(), nullptr);
    // Past the level below which rewarded adverts are held back, with the zones loaded.
    Profile::SetLevel(10);
    app->StepSeconds(4);
  }
  // Changes the resources before the game starts.
  virtual void LayOver(const testing_support::ResourceOverlay&) {}

  void SetGems(int gems) { Profile::data.gems = gems; }
  // Opens the shop with the home screen's button, as a player does.
  Popup_Shop* OpenShop() {
    if (!ui->ClickButton(kShopButton)) return nullptr;
    app->StepSeconds(1.1f);
    return dynamic_cast<Popup_Shop*>(Kel::Game::Instance()->CurrentPopup());
  }
  UiShopItem* Slot(int slot) {
    engine::GameObject* object = app->Find(SlotPath(slot));
    return object ? object->GetComponent<UiShopItem>() : nullptr;
  }
  bool Active(const std::string& path) {
    engine::GameObject* object = app->Find(path);
    return object && object->ActiveInHierarchy();
  }
  bool ShopOpen() { return dynamic_cast<Popup_Shop*>(Kel::Game::Instance()->CurrentPopup()) != nullptr; }
  Kel::Hero* BallBehind() { return Kel::PlayGround::Instance()->GetHero(); }
  bool Sent(const std::string& call) const {
    return std::find(analytics.calls.begin(), analytics.calls.end(), call) != analytics.calls.end();
  }
  bool MessageUp(Popup_Shop* shop) {
    const Brimel::UiShowHide* message = shop->notEnoughGemError.Get();
    return message && message->gameObject->ActiveInHierarchy() && message->Visible();
  }

  FakeAdNetwork network;
  testing_support::FakeAnalytics analytics;
  testing_support::ResourceOverlay overlay;
  std::unique_ptr<testing_support::TestApp> app;
  std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(ShopTest, TheHomeScreensShopButtonOpensTheShopOnTheSkinsOfPageOne) {
  Popup_Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->CurrentTab(), UiShopItem::ShopItemType::Hero);
  EXPECT_EQ(shop->FirstItemOffset(), 0);
  EXPECT_TRUE(Active(std::string(kShop) + "/Panel/Tabs/Skins/On"));
  EXPECT_FALSE(Active(std::string(kShop) + "/Panel/Tabs/Skins/Off"));
  EXPECT_TRUE(Active(std::string(kShop) + "/Panel/Tabs/Boosts/Off"));
  EXPECT_EQ(shop->gemIncreaseRequestAmountText->text, "+40");
  // The free default ball and boost are the new player's, in use, without a lock; the next one is
  // priced.
  EXPECT_TRUE(Profile::HasHero(0));
  EXPECT_TRUE(Profile::HasBoost(0));
  EXPECT_EQ(Slot(0)->itemText->text, UiShopItem::kUsingText);
  EXPECT_FALSE(Slot(0)->lockGameObject->ActiveSelf());
  EXPECT_EQ(Slot(kPricedHero)->itemText->text, "  " + std::to_string(PriceOf(kPricedHero)));
  EXPECT_EQ(Slot(kAdvertHero)->itemText->text, UiShopItem::kWatchAdText);
  EXPECT_TRUE(Slot(kAdvertHero)->lockGameObject->ActiveSelf());
  EXPECT_TRUE(Slot(kAdvertHero)->watchIcon->gameObject->ActiveSelf());
  EXPECT_FALSE(Slot(kAdvertHero)->gemIcon->gameObject->ActiveSelf());

  // The boosts: the twelve of the shipped catalog on two pages, the first one full.
  ASSERT_TRUE(ui->ClickButton(std::string(kShop) + "/Panel/Tabs/Boosts/Off"));
  EXPECT_EQ(shop->CurrentTab(), UiShopItem::ShopItemType::Hole);
  EXPECT_TRUE(Active(std::string(kShop) + "/Panel/Tabs/Boosts/On"));
  EXPECT_TRUE(Active(std::string(kShop) + "/Panel/Tabs/Skins/Off"));
  for (int slot = 0; slot < Popup_Shop::pageItemsCount; ++slot) EXPECT_TRUE(Active(SlotPath(slot))) << slot;
  EXPECT_TRUE(Active(std::string(kShop) + "/Panel/Next"));
  EXPECT_EQ(Slot(0)->itemText->text, UiShopItem::kUsingText);

  // Closing leaves nothing changed.
  ASSERT_TRUE(ui->ClickButton(std::string(kShop) + "/Panel/Close"));
  app->StepSeconds(1.2f);
  EXPECT_FALSE(ShopOpen());
  EXPECT_EQ(app->Find(kShop), nullptr);
}

// A new player who wins their first twenty levels can buy a skin by then, even when every level reward
// rolls its least and they collect no gem, open no chest and watch no advert.
TEST_F(ShopTest, TheCheapestSkinANewPlayerLacksIsPaidForByTwentyWinsAtTheLeast) {
  int certainPerWin = 0;
  for (const auto& pack : Kel::KelConfig::Rewards()->levelEnds.packs)
    if (pack.gems.x >= 100) certainPerWin += pack.gems.y;
  const int byLevelTwenty = Kel::KelConfig::ProfilePreset()->gems + 20 * certainPerWin;
  int cheapest = -1;
  for (int id = 0; id < static_cast<int>(Kel::KelFactory::Heros::All().size()); ++id) {
    const Kel::Purchasable* item = UiShopItem::ItemOf(id, UiShopItem::ShopItemType::Hero);
    ASSERT_NE(item, nullptr) << id;
    if (Profile::HasHero(id) || item->type != Kel::Purchasable::Type::Gem) continue;
    if (cheapest < 0 || item->gemPrice < cheapest) cheapest = item->gemPrice;
  }
  // Something to buy, and not for nothing.
  EXPECT_GT(cheapest, 0);
  EXPECT_GT(certainPerWin, 0);
  EXPECT_LE(cheapest, byLevelTwenty);
}

// A hero catalog cut down to the parameter's count (from the shipped sixteen).
class ShopPagingTest : public ShopTest, public ::testing::WithParamInterface<int> {
 protected:
  void LayOver(const testing_support::ResourceOverlay& folder) override {
    std::ifstream file(testing_support::RealResources() + "/Configs/ResourceEx.json");
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::ordered_json catalog = nlohmann::ordered_json::parse(text.str());
    auto& files = catalog["files"];
    for (auto it = files.begin(); it != files.end();) {
      const bool cut =
          (*it)["dire"] == Kel::KelFactory::kHerosFolder && (*it)["ids"][0].get<int>() >= GetParam();
      it = cut ? files.erase(it) : it + 1;
    }
    folder.Replace("Configs/ResourceEx.json", catalog.dump(2));
  }
};

TEST_P(ShopPagingTest, NineItemsMakeOnePageAndTheTenthAPageOfItsOwn) {
  const int count = GetParam();
  ASSERT_EQ(static_cast<int>(Kel::KelFactory::Heros::All().size()), count);
  Popup_Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  const std::string next = std::string(kShop) + "/Panel/Next";
  const std::string previous = std::string(kShop) + "/Panel/Previous";
  for (int slot = 0; slot < Popup_Shop::pageItemsCount; ++slot) {
    EXPECT_TRUE(Active(SlotPath(slot))) << slot;
    EXPECT_EQ(Slot(slot)->ItemId(), slot);
  }
  EXPECT_FALSE(Active(previous));
  EXPECT_EQ(Active(next), count > Popup_Shop::pageItemsCount);
  // No dots for a single page; one per page otherwise.
  EXPECT_EQ(Active(std::string(kShop) + "/Panel/PageDots/Dot0"), count > Popup_Shop::pageItemsCount);
  if (count <= Popup_Shop::pageItemsCount) return;

  ASSERT_TRUE(ui->ClickButton(next));
  EXPECT_EQ(shop->FirstItemOffset(), Popup_Shop::pageItemsCount);
  EXPECT_TRUE(Active(SlotPath(0)));
  EXPECT_EQ(Slot(0)->ItemId(), Popup_Shop::pageItemsCount);
  for (int slot = 1; slot < Popup_Shop::pageItemsCount; ++slot) EXPECT_FALSE(Active(SlotPath(slot))) << slot;
  EXPECT_FALSE(Active(next));
  EXPECT_TRUE(Active(previous));
  EXPECT_TRUE(Active(std::string(kShop) + "/Panel/PageDots/Dot1"));
  EXPECT_FALSE(Active(std::string(kShop) + "/Panel/PageDots/Dot2"));

  ASSERT_TRUE(ui->ClickButton(previous));
  EXPECT_EQ(shop->FirstItemOffset(), 0);
  for (int slot = 0; slot < Popup_Shop::pageItemsCount; ++slot) EXPECT_TRUE(Active(SlotPath(slot))) << slot;
  EXPECT_FALSE(Active(previous));
  EXPECT_TRUE(Active(next));
  // Leaving for the other tab and back starts on page one again.
  ASSERT_TRUE(ui->ClickButton(next));
  ASSERT_TRUE(ui->ClickButton(std::string(kShop) + "/Panel/Tabs/Boosts/Off"));
  ASSERT_TRUE(ui->ClickButton(std::string(kShop) + "/Panel/Tabs/Skins/Off"));
  EXPECT_EQ(shop->FirstItemOffset(), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogs, ShopPagingTest, ::testing::Values(9, 10));

TEST_F(ShopTest, BuyingAtExactlyThePriceLeavesNothingPutsTheBallOnBehindTheShopAndKeepsItOnDisk) {
  const int price = PriceOf(kPricedHero);
  ASSERT_GT(price, 0);
  SetGems(price);
  ASSERT_NE(OpenShop(), nullptr);
  ASSERT_TRUE(Slot(kPricedHero)->button->IsInteractable());
  ASSERT_TRUE(ui->ClickButton(SlotButtonPath(kPricedHero)));

  EXPECT_EQ(Profile::Gems(), 0);
  EXPECT_TRUE(Profile::HasHero(kPricedHero));
  EXPECT_EQ(Profile::Hero(), kPricedHero);
  EXPECT_EQ(Kel::PlayModel::heroId, kPricedHero);
  EXPECT_TRUE(
      Sent("resource sink gem " + std::to_string(price) + " unlock Hero_" + std::to_string(kPricedHero)));
  // The ball behind the shop is the new one in the very frame of the tap.
  ASSERT_NE(BallBehind(), nullptr);
  EXPECT_EQ(BallBehind()->gameObject->name, "Hero_" + std::to_string(kPricedHero));
  // On disk at once, not at the next pause.
  const Profile::Data disk = ProfileOnDisk();
  EXPECT_EQ(disk.gems, 0);
  EXPECT_EQ(disk.heroId, kPricedHero);
  EXPECT_TRUE(Owns(disk.heros, kPricedHero));
  // The shop stays open, the slot in use and the old one selectable.
  EXPECT_TRUE(ShopOpen());
  EXPECT_EQ(Slot(kPricedHero)->itemText->text, UiShopItem::kUsingText);
  EXPECT_FALSE(Slot(kPricedHero)->lockGameObject->ActiveSelf());
  EXPECT_EQ(Slot(0)->itemText->text, UiShopItem::kSelectText);
}

// A purchase changes the look of the slots whose state it changes (the skin now too dear stands still),
// not the rest of the page: the bought skin turns on as before, as do the others.
TEST_F(ShopTest, APurchaseMakesAfreshOnlyThePreviewsWhoseLookItChanges) {
  constexpr int kNextPriced = 3;
  const int price = PriceOf(kPricedHero), next = PriceOf(kNextPriced);
  ASSERT_GT(next, price);
  // Both affordable before the purchase; the second no longer after it.
  SetGems(next);
  ASSERT_NE(OpenShop(), nullptr);
  std::vector<engine::Handle<engine::GameObject>> before;
  for (int slot = 0; slot < Popup_Shop::pageItemsCount; ++slot) {
    ASSERT_EQ(Slot(slot)->itemParent->Children().size(), 1u) << slot;
    before.emplace_back(Slot(slot)->itemParent->Children()[0]->gameObject);
  }
  ASSERT_NE(before[kNextPriced]->GetComponent<Kel::AutoRotate>(), nullptr);

  ASSERT_TRUE(ui->ClickButton(SlotButtonPath(kPricedHero)));
  ASSERT_EQ(Profile::Hero(), kPricedHero);
  std::vector<int> remade;
  for (int slot = 0; slot < Popup_Shop::pageItemsCount; ++slot) {
    ASSERT_EQ(Slot(slot)->itemParent->Children().size(), 1u) << slot;
    if (Slot(slot)->itemParent->Children()[0]->gameObject != before[static_cast<size_t>(slot)].Get())
      remade.push_back(slot);
  }
  EXPECT_EQ(remade, std::vector<int>{kNextPriced});
  // What shows is what a fresh page shows: the skin out of reach still, the bought one turning.
  EXPECT_EQ(Slot(kNextPriced)->itemParent->Children()[0]->gameObject->GetComponent<Kel::AutoRotate>(),
            nullptr);
  EXPECT_NE(Slot(kPricedHero)->itemParent->Children()[0]->gameObject->GetComponent<Kel::AutoRotate>(),
            nullptr);
  EXPECT_EQ(Slot(kPricedHero)->itemText->text, UiShopItem::kUsingText);
  EXPECT_EQ(Slot(kNextPriced)->itemText->color, Slot(kNextPriced)->notEnoughColorText);
}

TEST_F(ShopTest, APriceAboveTheBalanceIsRefusedWithAMessageThatStaysASecondAfterTheLatestTap) {
  const int price = PriceOf(kPricedHero);
  SetGems(price - 1);
  Popup_Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  UiShopItem* slot = Slot(kPricedHero);
  // Red, faded and still.
  EXPECT_FALSE(slot->button->IsInteractable());
  EXPECT_EQ(slot->itemText->color, slot->notEnoughColorText);
  ASSERT_EQ(slot->itemParent->Children().size(), 1u);
  EXPECT_EQ(slot->itemParent->Children()[0]->gameObject->GetComponent<Kel::AutoRotate>(), nullptr);
  EXPECT_FALSE(MessageUp(shop));

  ASSERT_TRUE(ui->ClickButton(SlotButtonPath(kPricedHero)));
  app->Step();
  EXPECT_TRUE(MessageUp(shop));
  app->StepSeconds(0.5f);
  ASSERT_TRUE(ui->ClickButton(SlotButtonPath(kPricedHero)));
  // A second after the first tap the second one holds it up...
  app->StepSeconds(0.8f);
  EXPECT_TRUE(MessageUp(shop));
  // ...until a second after the second.
  app->StepSeconds(0.3f);
  EXPECT_FALSE(MessageUp(shop));
  EXPECT_EQ(Profile::Gems(), price - 1);
  EXPECT_FALSE(Profile::HasHero(kPricedHero));
  EXPECT_EQ(Profile::Hero(), 0);
  EXPECT_EQ(BallBehind()->gameObject->name, "Hero_0");
  EXPECT_EQ(std::count_if(analytics.calls.begin(), analytics.calls.end(),
                          [](const std::string& call) { return call.rfind("resource sink", 0) == 0; }),
            0);
}

TEST_F(ShopTest, AnAdvertItemUnlocksOnlyForAWatchedAdvertAndIsOnDiskAtOnce) {
  struct Case {
    const char* what;
    std::vector<Notice> notices;
    bool unlocked;
  };
  const Case cases[] = {
      {"closed early", {Notice::Opened, Notice::Closed}, false},
      {"failed", {Notice::Error}, false},
      {"watched", {Notice::Opened, Notice::Rewarded, Notice::Closed}, true},
  };
  ASSERT_NE(OpenShop(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->StepSeconds(4);  // the zone reloads between shows
    network.ScriptShow(kZone, c.notices);
    ASSERT_TRUE(ui->ClickButton(SlotButtonPath(kAdvertHero)));
    app->Step();
    EXPECT_TRUE(ShopOpen());
    EXPECT_EQ(Profile::HasHero(kAdvertHero), c.unlocked);
    EXPECT_EQ(Profile::Hero(), c.unlocked ? kAdvertHero : 0);
    EXPECT_EQ(BallBehind()->gameObject->name, "Hero_" + std::to_string(c.unlocked ? kAdvertHero : 0));
    EXPECT_EQ(Sent("ad rewardReceived rewardedVideo pelquin shopItem"), c.unlocked);
    const Profile::Data disk = ProfileOnDisk();
    EXPECT_EQ(Owns(disk.heros, kAdvertHero), c.unlocked);
    EXPECT_EQ(Slot(kAdvertHero)->itemText->text,
              c.unlocked ? UiShopItem::kUsingText : UiShopItem::kWatchAdText);
  }
  EXPECT_TRUE(Sent("ad show rewardedVideo pelquin shopItem"));
  EXPECT_EQ(Profile::Gems(), ProfileOnDisk().gems);
}

TEST_F(ShopTest, TakingAnOwnedItemPutsItOnTheBallBehindTheShopAndClosesIt) {
  struct Case {
    const char* tab;  // "" for the skins
    UiShopItem::ShopItemType type;
    int id;
  };
  const Case cases[] = {{"", UiShopItem::ShopItemType::Hero, 3},
                        {"Boosts", UiShopItem::ShopItemType::Hole, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Profile::AddHero(c.id);
    Profile::AddBoost(c.id);
    ASSERT_NE(OpenShop(), nullptr);
    if (*c.tab) {
      ASSERT_TRUE(ui->ClickButton(std::string(kShop) + "/Panel/Tabs/" + c.tab + "/Off"));
    }
    EXPECT_EQ(Slot(c.id)->itemText->text, UiShopItem::kSelectText);
    ASSERT_TRUE(ui->ClickButton(SlotButtonPath(c.id)));
    ASSERT_NE(BallBehind(), nullptr);
    if (c.type == UiShopItem::ShopItemType::Hero) {
      EXPECT_EQ(Profile::Hero(), c.id);
      EXPECT_EQ(BallBehind()->gameObject->name, "Hero_" + std::to_string(c.id));
      EXPECT_EQ(ProfileOnDisk().heroId, c.id);
    } else {
      EXPECT_EQ(Profile::Boost(), c.id);
      EXPECT_EQ(Kel::PlayModel::boostId, c.id);
      ASSERT_NE(BallBehind()->comboParticle.Get(), nullptr);
      EXPECT_EQ(BallBehind()->comboParticle->gameObject->name, "Boost_" + std::to_string(c.id));
      EXPECT_EQ(ProfileOnDisk().boostId, c.id);
    }
    app->StepSeconds(1.2f);
    EXPECT_FALSE(ShopOpen());
  }
  // Tapping what is in use just closes the shop.
  const Kel::Hero* before = BallBehind();
  ASSERT_NE(OpenShop(), nullptr);
  ASSERT_TRUE(ui->ClickButton(SlotButtonPath(3)));
  app->StepSeconds(1.2f);
  EXPECT_FALSE(ShopOpen());
  EXPECT_EQ(BallBehind(), before);
}

TEST_F(ShopTest, TheFreeGemsAdvertPaysOnlyWhenWatchedAndLightsUpWhatTheyNowBuy) {
  const int price = PriceOf(kPricedHero);
  const int reward = 40;
  SetGems(price - reward);
  ASSERT_NE(OpenShop(), nullptr);
  UiShopItem* slot = Slot(kPricedHero);
  ASSERT_FALSE(slot->button->IsInteractable());
  const std::string button = std::string(kShop) + "/Panel/FreeGems";

  network.ScriptShow(kZone, {Notice::Opened, Notice::Closed});
  ASSERT_TRUE(ui->ClickButton(button));
  app->Step();
  EXPECT_EQ(Profile::Gems(), price - reward);
  EXPECT_FALSE(slot->button->IsInteractable());

  app->StepSeconds(4);
  network.ScriptShow(kZone, {Notice::Opened, Notice::Rewarded, Notice::Closed});
  ASSERT_TRUE(ui->ClickButton(button));
  app->Step();
  EXPECT_EQ(Profile::Gems(), price);
  EXPECT_EQ(ProfileOnDisk().gems, price);
  EXPECT_TRUE(Sent("resource source gem 40 ad shop"));
  // The slot the player can now pay for: active, white and turning.
  EXPECT_TRUE(slot->button->IsInteractable());
  EXPECT_EQ(slot->itemText->color, slot->defaultColorText);
  ASSERT_EQ(slot->itemParent->Children().size(), 1u);
  EXPECT_NE(slot->itemParent->Children()[0]->gameObject->GetComponent<Kel::AutoRotate>(), nullptr);
  EXPECT_TRUE(app->Find(button)->GetComponent<engine::Button>()->IsInteractable());
  // The balance in the shop catches up once the gems have flown in.
  app->StepSeconds(2);
  EXPECT_EQ(app->Find(std::string(kShop) + "/Panel/Header/Gems/Count")->GetComponent<engine::Text>()->text,
            std::to_string(price));
}

}  // namespace
}  // namespace shop_test
