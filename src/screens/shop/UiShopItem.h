// UiShopItem: one slot of the shop's page. It shows a live 3D preview of a hero or boost and its state
// for this player: in use, owned, priced in gems (red and faded while the player cannot pay) or
// unlocked by an advert behind a lock. A tap calls the shop back with the slot's item id; so does a tap
// on a slot the player cannot pay for, whose button is switched off, so the shop can say why.
#pragma once

#include <functional>

#include "frame/Base.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Kel {

class Purchasable;

class UiShopItem : public Brimel::Base {
  ENGINE_OBJECT(UiShopItem, Brimel::Base)

 public:
  // A hole item is a boost.
  enum class ShopItemType { Hero = 0, Hole = 1 };
  ENGINE_NESTED_ENUM_NAMES(ShopItemType, Hero, Hole)

  static constexpr float kHeroScale = 200;
  static constexpr float kBoostScale = 100;
  static constexpr const char* kUsingText = "USING";
  static constexpr const char* kSelectText = "SELECT";
  static constexpr const char* kWatchAdText = "   WATCH\n   AD";

  engine::Handle<engine::Image> backImage;
  engine::Handle<engine::Transform> itemParent;  // the preview is placed below it
  engine::Handle<engine::RectTransform> stage;   // may be absent: the disc the preview fits inside
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> itemText;  // the price, "USING", "SELECT" or the advert text
  engine::Handle<engine::Image> watchIcon;
  engine::Handle<engine::Image> gemIcon;
  engine::Handle<engine::GameObject> lockGameObject;
  engine::Color defaultColorBackImage = engine::Color::White();
  engine::Color defaultColorText = engine::Color::White();
  engine::Color usingColorBackImage = engine::Color::Hex(0x2FB36A);  // the item in use
  engine::Color notEnoughColorText = engine::Color::Hex(0xFF4A5E);   // a price the player cannot pay

  // The item's shop data (its template's Purchasable), or none for an unknown id.
  [[nodiscard]] static const Purchasable* ItemOf(int itemId, ShopItemType itemType);
  // The item the player uses now, and whether they own `itemId`.
  static int Current(ShopItemType itemType);
  static bool Owned(int itemId, ShopItemType itemType);

  // Points the slot's tap at `onClick` (in place of the one an earlier Setup gave) and shows the item.
  UiShopItem* Setup(int itemId, ShopItemType itemType, std::function<void(int)> onClick);
  // Shows the item as the profile has it now. The preview is made afresh only when it would look
  // different (another item, or turning where it stood still or the other way round).
  void UpdateVisual(int itemId, ShopItemType itemType);

  int ItemId() const { return shownId; }

  // A tap that the switched-off button lets go by: the card (the button's object, which fades when
  // the player cannot pay while the price beside it stays readable) hands it here.
  void OnRefusedTap(engine::PointerEventData& eventData);

 private:
  void ShowPreview(int itemId, ShopItemType itemType, bool rotate);
  void ShowLabel(bool owned, bool isCurrent, const Purchasable* item);

  std::function<void()> clicked;
  engine::EventToken tap = 0;
  bool listensToCard = false;
  int shownId = -1;
  // What the preview below itemParent was made for.
  int previewId = -1;
  ShopItemType previewType = ShopItemType::Hero;
  bool previewTurns = false;
};

}  // namespace Kel
