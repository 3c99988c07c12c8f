// Popup_Shop: the shop, opened from the home screen. Two tabs (the ball's skins and the boosts) show the
// content factory's catalog of their kind in pages of nine slots, each with a live preview and its
// state. A tap uses what the player owns, buys what they can pay for, refuses (with a message that
// stays a second after the latest refused tap) what they cannot, and unlocks an advert item for a
// watched rewarded advert. Another button pays a few gems for an advert. Whatever the player takes is
// put on the ball behind the shop at once and written to disk straight away.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/GameState.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "screens/shop/UiShopItem.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Brimel {
class UiShowHide;
}

namespace Kel {

class UiGemBalance;

class Popup_Shop : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Shop, Brimel::GameState)

 public:
  using ShopItemType = UiShopItem::ShopItemType;

  // A tab: what shows while it is selected, and the button that selects it otherwise.
  struct ShopTab {
    ENGINE_RECORD(ShopTab)

   public:
    engine::Handle<engine::GameObject> focusedMode;
    engine::Handle<engine::Button> notFocusedMode;
    void SetFocus(bool value) const;
  };

  static constexpr int pageItemsCount = 9;
  static constexpr float kErrorSeconds = 1;  // game time the refusal stays up after the latest tap
  static constexpr const char* kUnlockGate = "unlock";
  static constexpr const char* kAdvertGate = "ad";
  static constexpr const char* kItemPlacement = "shopItem";

  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::Button> gemIncreaseRequestButton;
  engine::Handle<engine::Text> gemIncreaseRequestAmountText;
  ShopTab heroTab, holeTab;
  engine::Handle<Brimel::UiShowHide> notEnoughGemError;
  std::vector<engine::Handle<UiShopItem>> itemsHolders;  // the slots of one page, in display order
  engine::Handle<engine::Button> nextPage, prePage;
  // May be absent: one dot per page (its children, laid out in a centred row), the page shown lit.
  engine::Handle<engine::Transform> pageDots;
  engine::Color dotOnColor = engine::Color::White();
  engine::Color dotOffColor = engine::Color::White() * 0.5f;
  float dotSpacing = 32;
  // May be absent: the balance the free gems fly into.
  engine::Handle<UiGemBalance> gemBalance;

  // The tab shown (none until the popup starts) and the position of the page's first item.
  std::optional<ShopItemType> CurrentTab() const { return currentFocusedTab; }
  int FirstItemOffset() const { return firstItemOffset; }
  // The size of the catalog of a kind.
  static int CatalogSize(ShopItemType type);
  // The cheapest item of a kind that the player lacks and can buy with gems now, its price in `price`;
  // -1 when there is none.
  static int CheapestAffordable(ShopItemType type, int* price = nullptr);

  void Start() override;

  void AdoptFocusedTab(ShopItemType tabType);
  void NextPage();
  void PrePage();
  // Sets every slot of the page up from the profile as it is now, and hides the slots past the catalog.
  void ResetItems();
  void CheckPageSwitchButtonsActiveness();
  // A slot's tap.
  void ItemClicked(int itemId);
  void UnlockItem(int itemId);
  void UseItem(int itemId);
  // Offers the place "shop"'s gems for an advert.
  void GemIncreaseRequest();

 private:
  engine::Routine ShowNotEnoughGemsError();
  void ShowPageDots() const;
  void WatchForItem(int itemId);
  void Buy(int itemId, int price);
  // Unlocks the item and puts it on: what a purchase or a watched advert gives.
  void Take(int itemId);
  static std::string ItemName(ShopItemType type, int itemId);

  std::optional<ShopItemType> currentFocusedTab;
  int firstItemOffset = 0;
  engine::RoutineHandle errorRoutine;
};

}  // namespace Kel
