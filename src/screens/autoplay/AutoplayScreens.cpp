#include "screens/autoplay/AutoplayScreens.h"

#include <string_view>
#include <vector>

#include "frame/GameState.h"
#include "gameplay/BotFinger.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "screens/autoplay/AutoplayFinger.h"
#include "screens/autoplay/AutoplayReport.h"
#include "screens/chests/Popup_OpenChest.h"
#include "screens/chests/UiChestItem.h"
#include "screens/main/UiDailyReward.h"
#include "screens/shop/Popup_Shop.h"
#include "screens/shop/UiShopItem.h"

namespace Kel {

engine::Button* AutoplayTurn::ButtonAt(std::string_view path) const {
  const engine::Transform* found = screen.transform->Find(path);
  return found ? found->gameObject->GetComponent<engine::Button>() : nullptr;
}

bool AutoplayTurn::Tap(std::string_view path) {
  return Settled() && finger.TapButton(ButtonAt(path));
}

bool AutoplayTurn::Settled() const {
  return framesOnScreen >= AutoplayScreens::kSettleFrames;
}

namespace {

// Where the finger presses to play: the middle of the screen, low, away from the HUD's buttons.
glm::vec2 PlayPoint() {
  const glm::vec2 screen = engine::Canvas::ScreenSize();
  return {screen.x * 0.5f, screen.y * 0.3f};
}

void EndAttempt(AutoplayTurn& turn, bool won) {
  if (turn.report.InAttempt())
    turn.report.AttemptEnded(won, PlayModel::stats.killObstacles, PlayModel::stats.totalObstaclesCount,
                             turn.frame);
}

// The daily chest, once it is due: its button on the home screen reads as ready. True while it is (the
// bot waits for the button to be there rather than start play).
bool TakeDailyChest(AutoplayTurn& turn) {
  const UiDailyReward* daily = turn.screen.gameObject->GetComponentInChildren<UiDailyReward>();
  if (!daily || !daily->label || daily->label->text != UiDailyReward::kReadyText) return false;
  if (!turn.Settled() || !turn.finger.TapButton(daily->button.Get())) return true;
  turn.notes.dailyOpening = true;
  turn.notes.gemsBefore = Profile::Gems();
  turn.notes.keysBefore = Profile::Keys();
  turn.notes.heroBefore = Profile::Hero();
  turn.notes.boostBefore = Profile::Boost();
  return true;
}

// After a win, the cheapest skin the gems pay for, if any: the bot opens the shop to buy it. True while
// it is on its way there.
bool GoShopping(AutoplayTurn& turn) {
  AutoplayNotes& notes = turn.notes;
  if (notes.shopHero >= 0) {
    // The shop button was tapped: the shop opens as the tap ends. Still home once the finger is free
    // again, the tap missed; look again.
    if (turn.finger.Busy()) return true;
    notes.shopHero = -1;
    notes.shopAfterWin = true;
  }
  if (!notes.shopAfterWin) return false;
  int price = 0;
  const int hero = Popup_Shop::CheapestAffordable(UiShopItem::ShopItemType::Hero, &price);
  if (hero < 0) {
    notes.shopAfterWin = false;
    return false;
  }
  if (!turn.Tap("Shop")) return true;
  notes.shopAfterWin = false;
  notes.shopHero = hero;
  notes.shopPrice = price;
  return true;
}

void Home(AutoplayTurn& turn) {
  turn.finger.Lift();
  // The last win is spent too, before the run ends.
  if (GoShopping(turn)) return;
  if (turn.report.Done()) {
    turn.report.Finish();
    return;
  }
  if (TakeDailyChest(turn)) return;
  if (!turn.Settled()) return;
  if (const engine::Transform* start = turn.screen.transform->Find("StartArea"))
    (void)turn.finger.TapObject(start->gameObject);
}

void Playing(AutoplayTurn& turn) {
  const Hero* hero = PlayGround::GetHero();
  if (!hero) return;
  if (!turn.report.InAttempt()) {
    turn.report.AttemptStarted(PlayModel::level.index + 1, turn.frame);
    turn.bot.NewAttempt();
  }
  const Hero::StateMode state = hero->State();
  const bool playing = state == Hero::StateMode::Idle || state == Hero::StateMode::Moving;
  // Asked every frame, so that a bot playing like a person sees the tower as it goes by.
  const bool down = turn.bot.Decide(*hero, engine::Time::TimeSinceStart());
  turn.finger.Hold(PlayPoint(), playing && down);
}

// The win screen: decline the claim advert, go on.
void Win(AutoplayTurn& turn) {
  EndAttempt(turn, true);
  turn.notes.shopAfterWin = true;
  turn.finger.Lift();
  if (!turn.Tap("Buttons/Next")) (void)turn.Tap("Buttons/No");
}

// The revive offer: no, thanks.
void Prelose(AutoplayTurn& turn) {
  turn.finger.Lift();
  if (turn.Tap("Offer/Skip"))
    AutoplayReport::Line("revive: declined on level " + std::to_string(PlayModel::level.index + 1));
}

void Lose(AutoplayTurn& turn) {
  EndAttempt(turn, false);
  turn.finger.Lift();
  if (turn.Tap("Panel/Retry"))
    AutoplayReport::Line("lose: trying level " + std::to_string(PlayModel::level.index + 1) + " again");
}

void Rateus(AutoplayTurn& turn) {
  (void)turn.Tap("Panel/Close");
}

void Pause(AutoplayTurn& turn) {
  (void)turn.Tap("Panel/Resume");
}

// The nine-chest board: a key for each closed chest, then leave.
void ChestBoard(AutoplayTurn& turn) {
  auto* board = dynamic_cast<Popup_OpenChest*>(&turn.screen);
  if (!board || !turn.Settled()) return;
  // Keys that the last chests gave, with no chest left to open, stay for the next board.
  if (Profile::Keys() > 0 && board->openedCount < Popup_OpenChest::kChests) {
    static std::vector<UiChestItem*> chests;  // reused: the board is looked at every frame
    chests.clear();
    board->gameObject->GetComponentsInChildren(chests);
    for (const UiChestItem* chest : chests)
      if (turn.finger.TapButton(chest->button.Get())) return;
    return;
  }
  if (!turn.Tap("Continue") && !turn.Tap("NoThanks")) return;
  if (turn.notes.toldBoard.Get() == board) return;
  turn.notes.toldBoard = board;
  AutoplayReport::Line("chests: opened " + std::to_string(board->openedCount));
}

// The shop: to the skins tab and the page of the hero the bot came for, a tap on its slot, and out once
// it is bought (or, as the bot did not come to buy, at once).
void Shop(AutoplayTurn& turn) {
  static constexpr std::string_view kSlots[Popup_Shop::pageItemsCount] = {
      "Panel/Grid/Slot0/Card", "Panel/Grid/Slot1/Card", "Panel/Grid/Slot2/Card",
      "Panel/Grid/Slot3/Card", "Panel/Grid/Slot4/Card", "Panel/Grid/Slot5/Card",
      "Panel/Grid/Slot6/Card", "Panel/Grid/Slot7/Card", "Panel/Grid/Slot8/Card"};
  const auto* shop = dynamic_cast<const Popup_Shop*>(&turn.screen);
  if (!shop || !turn.Settled()) return;
  AutoplayNotes& notes = turn.notes;
  if (notes.shopHero >= 0 && Profile::HasHero(notes.shopHero)) {
    AutoplayReport::Line("shop: bought hero " + std::to_string(notes.shopHero) + " for " +
                         std::to_string(notes.shopPrice));
    notes.shopHero = -1;
  }
  if (notes.shopHero < 0 || Profile::Gems() < notes.shopPrice) {
    notes.shopHero = -1;
    (void)turn.Tap("Panel/Close");
    return;
  }
  if (shop->CurrentTab() != UiShopItem::ShopItemType::Hero) {
    (void)turn.Tap("Panel/Tabs/Skins/Off");
    return;
  }
  const int slot = notes.shopHero - shop->FirstItemOffset();
  if (slot < 0) {
    (void)turn.Tap("Panel/Previous");
  } else if (slot >= Popup_Shop::pageItemsCount) {
    (void)turn.Tap("Panel/Next");
  } else {
    (void)turn.Tap(kSlots[slot]);
  }
}

// The daily chest: tap it open.
void DailyChest(AutoplayTurn& turn) {
  (void)turn.Tap("Chest");
}

// What a chest gave: tell the daily chest's reward, collect.
void ChestRewards(AutoplayTurn& turn) {
  if (!turn.Tap("Panel/Collect") || !turn.notes.dailyOpening) return;
  turn.notes.dailyOpening = false;
  std::string reward = std::to_string(Profile::Gems() - turn.notes.gemsBefore) + " gems";
  if (const int keys = Profile::Keys() - turn.notes.keysBefore; keys > 0)
    reward += ", " + std::to_string(keys) + " keys";
  if (Profile::Hero() != turn.notes.heroBefore) reward += ", skin " + std::to_string(Profile::Hero());
  if (Profile::Boost() != turn.notes.boostBefore) reward += ", boost " + std::to_string(Profile::Boost());
  AutoplayReport::Line("daily chest: " + reward);
}

struct ScreenRow {
  std::string_view screen;
  AutoplayHandler handler;
};

constexpr ScreenRow kScreens[] = {
    {"State_Main", Home},        {"State_Playing", Playing},
    {"State_Win", Win},          {"Popup_Prelose", Prelose},
    {"Popup_Lose", Lose},        {"Popup_Rateus", Rateus},
    {"Popup_Pause", Pause},      {"Popup_OpenChest", ChestBoard},
    {"Popup_Chest", DailyChest}, {"Popup_Rewards", ChestRewards},
    {"Popup_Shop", Shop},
};

}  // namespace

AutoplayHandler AutoplayScreens::For(const std::string& screenType) {
  for (const ScreenRow& row : kScreens)
    if (row.screen == screenType) return row.handler;
  return nullptr;
}

}  // namespace Kel
