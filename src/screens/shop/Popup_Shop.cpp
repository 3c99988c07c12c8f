/*
 * Runs a paged catalog over two tabs; the selected tab and the offset of the page's first item are
 * the state the other methods read. Start wires the buttons and adopts the hero tab, and a change
 * of tab or page leads to ResetItems, which hands the visible ids to the slots. A slot's tap comes
 * back through ItemClicked, which equips the item, starts an advert or goes to Buy. Both ways of
 * obtaining an item add it to the profile, equip it and then save. Callbacks hold a handle to the
 * popup, not a bare pointer, because it can be gone when they run.
 */
#include "screens/shop/Popup_Shop.h"

#include <algorithm>
#include <string>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/UiShowHide.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "gameplay/Purchasable.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "screens/main/UiGemBalance.h"
#include "services/AudioManager.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Shop::ShopTab, "Popup_Shop.ShopTab") {
  type.Required("focusedMode", &Popup_Shop::ShopTab::focusedMode)
      .Required("notFocusedMode", &Popup_Shop::ShopTab::notFocusedMode);
}

ENGINE_DEFINE_TYPE(Popup_Shop, "Popup_Shop") {
  type.Required("closeButton", &Popup_Shop::closeButton)
      .Required("gemIncreaseRequestButton", &Popup_Shop::gemIncreaseRequestButton)
      .Required("gemIncreaseRequestAmountText", &Popup_Shop::gemIncreaseRequestAmountText)
      .Required("heroTab", &Popup_Shop::heroTab)
      .Required("holeTab", &Popup_Shop::holeTab)
      .Required("notEnoughGemError", &Popup_Shop::notEnoughGemError)
      .Required("itemsHolders", &Popup_Shop::itemsHolders)
      .Required("nextPage", &Popup_Shop::nextPage)
      .Required("prePage", &Popup_Shop::prePage)
      .Field("pageDots", &Popup_Shop::pageDots)
      .Field("dotOnColor", &Popup_Shop::dotOnColor)
      .Field("dotOffColor", &Popup_Shop::dotOffColor)
      .Field("dotSpacing", &Popup_Shop::dotSpacing)
      .Field("gemBalance", &Popup_Shop::gemBalance);
}

namespace {

using ShopItemType = Popup_Shop::ShopItemType;

// A handle that resolves to nothing is skipped, so the action is simply dropped.
void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.Get()) b->onClick.Add(std::move(action));
}

void ShowButton(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject->SetActive(shown);
}

// The profile's side of an unlock: the item is owned from now on.
void Grant(ShopItemType type, int itemId) {
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().unlockHero, 1);
  if (type == ShopItemType::Hole) {
    Profile::AddBoost(itemId);
  } else {
    Profile::AddHero(itemId);
  }
}

// The item goes on the ball: in the profile, in the next attempt's model and on the ball behind the shop.
void Wear(ShopItemType type, int itemId) {
  if (type == ShopItemType::Hole) {
    PlayModel::boostId = itemId;
    Profile::SetBoost(itemId);
  } else {
    PlayModel::heroId = itemId;
    Profile::SetHero(itemId);
  }
  // The ids are set before this, and they stay set when there is no playground to refresh.
  if (PlayGround* playground = PlayGround::Instance()) playground->ResetHero();
}

}  // namespace

// The two objects are opposites: the selected tab hides its own button, so it cannot be selected
// again by a tap.
void Popup_Shop::ShopTab::SetFocus(bool value) const {
  if (engine::GameObject* focused = focusedMode.Get()) focused->SetActive(value);
  if (engine::Button* other = notFocusedMode.Get()) other->gameObject->SetActive(!value);
}

int Popup_Shop::CatalogSize(ShopItemType type) {
  return static_cast<int>(type == ShopItemType::Hole ? KelFactory::Boosts::All().size()
                                                     : KelFactory::Heros::All().size());
}

// Scans the whole catalog, not just the shown page, and skips advert items and owned ones. With
// 100 gems and unowned items priced 150, 80 and 80, id 0 is too dear, id 1 is taken and id 2 does
// not replace it, because an equal price keeps the lower id. When nothing qualifies, `price` is
// set to 0, so test the returned id and not the price.
int Popup_Shop::CheapestAffordable(ShopItemType type, int* price) {
  int cheapest = -1, cheapestPrice = 0;
  for (int id = 0; id < CatalogSize(type); ++id) {
    const Purchasable* item = UiShopItem::ItemOf(id, type);
    if (!item || item->type != Purchasable::Type::Gem || UiShopItem::Owned(id, type)) continue;
    if (item->gemPrice > Profile::Gems() || (cheapest >= 0 && item->gemPrice >= cheapestPrice)) continue;
    cheapest = id;
    cheapestPrice = item->gemPrice;
  }
  if (price) *price = cheapestPrice;
  return cheapest;
}

void Popup_Shop::Start() {
  const engine::Handle<Popup_Shop> self(this);
  OnClick(closeButton, [self] {
    if (self) self->Back();
  });
  OnClick(gemIncreaseRequestButton, [self] {
    if (self) self->GemIncreaseRequest();
  });
  if (engine::Text* amount = gemIncreaseRequestAmountText.Get()) {
    const auto place = KelAd::Place(&Config::AdPlaces::shop);
    // With no place configured the label reads "+0".
    amount->SetText("+" + std::to_string(place ? place->reward : 0));
  }
  OnClick(nextPage, [self] {
    if (self) self->NextPage();
  });
  OnClick(prePage, [self] {
    if (self) self->PrePage();
  });
  // Both tabs are cleared by hand because AdoptFocusedTab only unfocuses the previous tab, and at
  // this point there is none.
  heroTab.SetFocus(false);
  holeTab.SetFocus(false);
  AdoptFocusedTab(ShopItemType::Hero);
  CheckPageSwitchButtonsActiveness();
  OnClick(heroTab.notFocusedMode, [self] {
    if (self) self->AdoptFocusedTab(ShopItemType::Hero);
  });
  OnClick(holeTab.notFocusedMode, [self] {
    if (self) self->AdoptFocusedTab(ShopItemType::Hole);
  });
  Brimel::UiShowHide::ShowAll(transform);
}

void Popup_Shop::AdoptFocusedTab(ShopItemType tabType) {
  if (currentFocusedTab) (*currentFocusedTab == ShopItemType::Hole ? holeTab : heroTab).SetFocus(false);
  currentFocusedTab = tabType == ShopItemType::Hole ? ShopItemType::Hole : ShopItemType::Hero;
  (*currentFocusedTab == ShopItemType::Hole ? holeTab : heroTab).SetFocus(true);
  // The offset goes back to the first page before the buttons and slots are refreshed, since both
  // read it. An offset kept from a longer catalog could lie past the end of a shorter one.
  firstItemOffset = 0;
  CheckPageSwitchButtonsActiveness();
  ResetItems();
}

void Popup_Shop::CheckPageSwitchButtonsActiveness() {
  const int count = CatalogSize(currentFocusedTab.value_or(ShopItemType::Hero));
  ShowButton(prePage, firstItemOffset != 0);
  // Shown only when items remain beyond this page. With 20 items, offset 0 leaves 20 and offset 9
  // leaves 11, so the button shows; offset 18 leaves 2 and it hides.
  ShowButton(nextPage, count - firstItemOffset > pageItemsCount);
  ShowPageDots();
}

void Popup_Shop::NextPage() {
  const int count = CatalogSize(currentFocusedTab.value_or(ShopItemType::Hero));
  // The clamp only bounds the offset to the catalog; stopping at the last page relies on the next
  // button being hidden there.
  firstItemOffset = std::clamp(firstItemOffset + pageItemsCount, 0, count);
  ResetItems();
  CheckPageSwitchButtonsActiveness();
}

void Popup_Shop::PrePage() {
  const int count = CatalogSize(currentFocusedTab.value_or(ShopItemType::Hero));
  // Offsets move in whole pages from 0, so ShowPageDots can divide by the page size to find the
  // current page.
  firstItemOffset = std::clamp(firstItemOffset - pageItemsCount, 0, count);
  ResetItems();
  CheckPageSwitchButtonsActiveness();
}

void Popup_Shop::ResetItems() {
  const ShopItemType type = currentFocusedTab.value_or(ShopItemType::Hero);
  const int slots = static_cast<int>(itemsHolders.size());
  // Items from the offset to the catalog's end. With 20 items at offset 18 this is 2, so slots 0
  // and 1 are set up and slots 2 to 8 of a nine-slot page are hidden.
  const int left = CatalogSize(type) - firstItemOffset;
  const engine::Handle<Popup_Shop> self(this);
  for (int i = 0; i < std::min(slots, left); ++i) {
    UiShopItem* slot = itemsHolders[static_cast<size_t>(i)].Get();
    if (!slot) continue;
    // Active before the preview is made: a preview takes out only what is active below the slot.
    slot->gameObject->SetActive(true);
    slot->Setup(firstItemOffset + i, type, [self](int itemId) {
      if (self) self->ItemClicked(itemId);
    });
  }
  // The lower bound of 0 keeps a negative remainder from becoming a slot index.
  for (int i = std::max(0, left); i < slots; ++i)
    if (UiShopItem* slot = itemsHolders[static_cast<size_t>(i)].Get()) slot->gameObject->SetActive(false);
}

void Popup_Shop::ShowPageDots() const {
  engine::Transform* dots = pageDots.Get();
  if (!dots) return;
  const int count = CatalogSize(currentFocusedTab.value_or(ShopItemType::Hero));
  // Rounds up so a part-filled page counts: 20 items give 28 / 9 = 3 pages, 18 items give 26 / 9 =
  // 2.
  const int pages = (count + pageItemsCount - 1) / pageItemsCount;
  const int page = firstItemOffset / pageItemsCount;
  int index = 0;
  for (engine::Transform* child : dots->Children()) {
    // One page needs no dots.
    child->gameObject->SetActive(pages > 1 && index < pages);
    // Centres the row on x = 0. Three pages at a spacing of 32 put the dots at -32, 0 and 32; two
    // pages put them at -16 and 16.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(child))
      rect->SetAnchoredPosition({(static_cast<float>(index) - (pages - 1) * 0.5f) * dotSpacing, 0});
    if (auto* image = child->gameObject->GetComponent<engine::Image>())
      image->color = index == page ? dotOnColor : dotOffColor;
    ++index;
  }
}

// The checks run from the item in use, to owned, to obtainable, so an owned item is never charged
// for again. Tapping the item in use just closes the shop, and choosing another owned one saves
// and closes. A purchase or an advert unlock leaves the shop open.
void Popup_Shop::ItemClicked(int itemId) {
  const ShopItemType type = currentFocusedTab.value_or(ShopItemType::Hero);
  if (itemId == UiShopItem::Current(type)) {
    Back();
    return;
  }
  if (UiShopItem::Owned(itemId, type)) {
    UseItem(itemId);
    Profile::SaveLocal();
    Back();
    return;
  }
  const Purchasable* item = UiShopItem::ItemOf(itemId, type);
  if (!item) return;
  if (item->type == Purchasable::Type::Ads) {
    WatchForItem(itemId);
  } else {
    Buy(itemId, item->gemPrice);
  }
}

void Popup_Shop::WatchForItem(int itemId) {
  // The kind is fixed at the tap, because the same id names a different item on the other tab and
  // the tab may change before the advert's result arrives.
  const ShopItemType type = currentFocusedTab.value_or(ShopItemType::Hero);
  KelAnalytics::Ad::Rewarded::Showed(kItemPlacement);
  const engine::Handle<Popup_Shop> self(this);
  KelAd::Rewarded::Show(KelAd::Place(&Config::AdPlaces::shopItem), [self, type, itemId](bool rewarded) {
    if (!rewarded) return;
    // The player watched it: the item is theirs even if the shop closed meanwhile.
    if (Popup_Shop* shop = self.Get(); shop && shop->currentFocusedTab == type) {
      shop->Take(itemId);
    } else {
      Grant(type, itemId);
      Wear(type, itemId);
    }
    KelAnalytics::Ad::Rewarded::Succeeded(kItemPlacement);
    Profile::SaveLocal();
  });
}

void Popup_Shop::Buy(int itemId, int price) {
  // A balance equal to the price is enough and leaves 0 gems.
  if (Profile::Gems() < price) {
    // A refusal already showing starts over, so the message stays a second after the latest tap.
    if (errorRoutine) StopRoutine(errorRoutine);
    errorRoutine = StartRoutine(ShowNotEnoughGemsError());
    return;
  }
  const ShopItemType type = currentFocusedTab.value_or(ShopItemType::Hero);
  // The gems go before Take, because Take redraws the slots and each one compares its price with
  // the balance. Spent afterwards, the page would still show items as affordable that no longer
  // are.
  Profile::SpendGems(price);
  KelAnalytics::SinkGem(kUnlockGate, price, ItemName(type, itemId));
  Take(itemId);
  // A crash must not take back what the player paid for.
  Profile::SaveLocal();
}

void Popup_Shop::UnlockItem(int itemId) {
  Grant(currentFocusedTab.value_or(ShopItemType::Hero), itemId);
  ResetItems();
}

void Popup_Shop::UseItem(int itemId) {
  Wear(currentFocusedTab.value_or(ShopItemType::Hero), itemId);
  ResetItems();
}

// Neither charges nor saves; both are left to the caller.
void Popup_Shop::Take(int itemId) {
  const ShopItemType type = currentFocusedTab.value_or(ShopItemType::Hero);
  Grant(type, itemId);
  Wear(type, itemId);
  // The page once, as it is after both.
  ResetItems();
}

engine::Routine Popup_Shop::ShowNotEnoughGemsError() {
  if (Brimel::UiShowHide* message = notEnoughGemError.Get()) {
    message->gameObject->SetActive(true);
    message->Show();
  }
  co_await engine::Wait::Seconds(kErrorSeconds);
  // The handle is resolved again after the wait, since the message may have been destroyed in the
  // meantime.
  if (Brimel::UiShowHide* message = notEnoughGemError.Get()) message->Hide();
}

void Popup_Shop::GemIncreaseRequest() {
  const auto place = KelAd::Place(&Config::AdPlaces::shop);
  const int reward = place ? place->reward : 0;
  const std::string name = place ? place->name : std::string();
  // Switched off until the result arrives, so a second tap cannot start another request in
  // between.
  if (engine::Button* button = gemIncreaseRequestButton.Get()) button->SetInteractable(false);
  const engine::Handle<Popup_Shop> self(this);
  KelAd::Show(place, [self, reward, name](bool rewarded) {
    // The reward is credited and saved before the popup is looked up, so the player keeps it even
    // if the shop has closed.
    if (rewarded) {
      Profile::EarnGems(reward);
      KelAnalytics::SourceGem(kAdvertGate, reward, name);
      Profile::SaveLocal();
    }
    Popup_Shop* shop = self.Get();
    if (!shop) return;
    engine::Button* button = shop->gemIncreaseRequestButton.Get();
    if (button) button->SetInteractable(true);
    // Without a reward the button is usable again and the balance has not changed, so nothing
    // needs redrawing.
    if (!rewarded) return;
    if (UiGemBalance* balance = shop->gemBalance.Get(); balance && button)
      balance->FlyIn(button->GetRectTransform(), reward);
    // Slots the player can now pay for light up.
    shop->ResetItems();
  });
}

// Builds the item name for analytics: hero 3 becomes "Hero_3" and boost 3 "Boost_3".
std::string Popup_Shop::ItemName(ShopItemType type, int itemId) {
  return (type == ShopItemType::Hole ? "Boost_" : "Hero_") + std::to_string(itemId);
}

}  // namespace Kel
