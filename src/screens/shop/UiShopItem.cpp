/*
 * Draws one shop slot from the profile and the item's Purchasable, and routes its taps to the
 * shop. Setup stores the tap action and then calls UpdateVisual, which works out whether the item
 * is owned, obtainable or too dear and hands that to ShowPreview and ShowLabel. Taps come by two
 * paths, the button's own click and the card's trigger for a switched-off button, and both end in
 * the same stored action. Slots are reused for other items, so each update sets the full look
 * again.
 */
#include "screens/shop/UiShopItem.h"

#include <string>
#include <type_traits>

#include "config/KelFactory.h"
#include "frame/ButtonEx.h"
#include "frame/ImageEx.h"
#include "frame/TransformEx.h"
#include "gameplay/Purchasable.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiShopItem, "UiShopItem") {
  type.Required("backImage", &UiShopItem::backImage)
      .Required("itemParent", &UiShopItem::itemParent)
      .Field("stage", &UiShopItem::stage)
      .Required("button", &UiShopItem::button)
      .Required("itemText", &UiShopItem::itemText)
      .Required("watchIcon", &UiShopItem::watchIcon)
      .Required("gemIcon", &UiShopItem::gemIcon)
      .Required("lockGameObject", &UiShopItem::lockGameObject)
      .Field("defaultColorBackImage", &UiShopItem::defaultColorBackImage)
      .Field("defaultColorText", &UiShopItem::defaultColorText)
      .Field("usingColorBackImage", &UiShopItem::usingColorBackImage)
      .Field("notEnoughColorText", &UiShopItem::notEnoughColorText);
}

namespace {

// A GameObject is switched directly, a component through the object it sits on; an empty handle is
// skipped.
template <class T>
void SetShown(const engine::Handle<T>& handle, bool shown) {
  if (T* target = handle.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      target->SetActive(shown);
    } else {
      target->gameObject->SetActive(shown);
    }
  }
}

}  // namespace

const Purchasable* UiShopItem::ItemOf(int itemId, ShopItemType itemType) {
  const engine::GameObject* item =
      itemType == ShopItemType::Hole ? KelFactory::Boosts::Get(itemId) : KelFactory::Heros::Get(itemId);
  return item ? item->GetComponent<Purchasable>() : nullptr;
}

int UiShopItem::Current(ShopItemType itemType) {
  return itemType == ShopItemType::Hole ? Profile::Boost() : Profile::Hero();
}

bool UiShopItem::Owned(int itemId, ShopItemType itemType) {
  return itemType == ShopItemType::Hole ? Profile::HasBoost(itemId) : Profile::HasHero(itemId);
}

UiShopItem* UiShopItem::Setup(int itemId, ShopItemType itemType, std::function<void(int)> onClick) {
  // Binds the item id now, so neither tap path needs to know which item the slot shows.
  clicked = [itemId, onClick = std::move(onClick)] {
    if (onClick) onClick(itemId);
  };
  if (engine::Button* tapped = button.Get()) {
    // The earlier listener goes first, or every further Setup would add one more call per tap.
    if (tap) tapped->onClick.Remove(tap);
    const engine::Handle<UiShopItem> self(this);
    tap = tapped->onClick.Add([self] {
      if (self && self->clicked) self->clicked();
    });
    // The card's listener is added once and never removed. It reads the stored action at tap time,
    // so it follows later Setup calls by itself.
    if (!listensToCard) {
      auto* card = tapped->gameObject->GetComponent<engine::EventTrigger>();
      if (!card) card = tapped->gameObject->AddComponent<engine::EventTrigger>();
      (void)card->AddListener(engine::EventTriggerType::PointerClick, [self](engine::PointerEventData& data) {
        if (self) self->OnRefusedTap(data);
      });
      listensToCard = true;
    }
  }
  UpdateVisual(itemId, itemType);
  return this;
}

void UiShopItem::OnRefusedTap(engine::PointerEventData& eventData) {
  const engine::Button* tapped = button.Get();
  // An interactable button already reports this tap through its own click; returning here keeps it
  // to one call.
  if (eventData.button != engine::PointerButton::Left || !tapped || tapped->IsInteractable()) return;
  if (clicked) clicked();
}

// Reads the profile afresh, so it has to run again after a purchase or a change of the item in
// use.
void UiShopItem::UpdateVisual(int itemId, ShopItemType itemType) {
  shownId = itemId;
  const bool isCurrent = itemId == Current(itemType);
  const bool owned = Owned(itemId, itemType);
  const Purchasable* item = ItemOf(itemId, itemType);
  const bool forGems = item && item->type == Purchasable::Type::Gem;
  // With a price of 500, 499 gems make the item too dear and 500 make it obtainable. An advert
  // item is obtainable whatever the balance. An unknown id is neither obtainable nor too dear, so
  // its button stays on.
  const bool obtainable = !owned && item && (!forGems || Profile::Gems() >= item->gemPrice);
  const bool cannotPay = !owned && forGems && !obtainable;

  if (engine::Text* label = itemText.Get()) label->color = cannotPay ? notEnoughColorText : defaultColorText;
  Brimel::ButtonEx::SetInteractable(button.Get(), !cannotPay);
  // The preview turns for what the player owns or could take now, and stands still otherwise.
  ShowPreview(itemId, itemType, owned || obtainable);
  if (engine::Image* back = backImage.Get())
    back->color = isCurrent ? usingColorBackImage : defaultColorBackImage;
  // Must follow the colour assignment above, which overwrites the alpha as well.
  if (owned) Brimel::ImageEx::SetColorAlpha(backImage.Get(), 1);
  ShowLabel(owned, isCurrent, item);
}

void UiShopItem::ShowPreview(int itemId, ShopItemType itemType, bool rotate) {
  engine::Transform* parent = itemParent.Get();
  if (!parent) return;
  // A preview that would look the same stays, turning on as it was: a purchase changes the look of
  // a slot or two, not of the page.
  if (parent->ChildCount() > 0 && itemId == previewId && itemType == previewType && rotate == previewTurns)
    return;
  Brimel::TransformEx::RemoveChildren(parent, 0, -1);
  // Forgets the old preview before making the new one, so if MakePreview fails no stale id is
  // taken for a match and the next update tries again.
  previewId = -1;
  const bool hole = itemType == ShopItemType::Hole;
  const engine::GameObject* asset = hole ? KelFactory::Boosts::Get(itemId) : KelFactory::Heros::Get(itemId);
  if (!Purchasable::MakePreview(asset, parent, rotate, hole ? kBoostScale : kHeroScale, stage.Get())) return;
  previewId = itemId;
  previewType = itemType;
  previewTurns = rotate;
}

void UiShopItem::ShowLabel(bool owned, bool isCurrent, const Purchasable* item) {
  engine::Text* label = itemText.Get();
  SetShown(lockGameObject, !owned);
  // Both icons go off first, because the slot may still show those of its previous item; the
  // unowned branches below turn on the one they need.
  SetShown(gemIcon, false);
  SetShown(watchIcon, false);
  if (owned) {
    if (label) label->SetText(isCurrent ? kUsingText : kSelectText);
    return;
  }
  // An unowned id without shop data keeps the lock but shows no text and no icon.
  if (!item) {
    if (label) label->SetText("");
    return;
  }
  if (item->type == Purchasable::Type::Ads) {
    SetShown(watchIcon, true);
    if (label) label->SetText(kWatchAdText);
  } else {
    SetShown(gemIcon, true);
    if (label) label->SetText("  " + std::to_string(item->gemPrice));
  }
}

}  // namespace Kel
