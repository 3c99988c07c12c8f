// ShopItems: what the shop asks for each ball skin and each combo effect, in catalog order (the
// position is the item's id): how it unlocks, its price in gems and the level it is meant for. Item 0
// of each list is the free default every profile starts with.
//
// The prices follow the level-end economy: a player who wins most levels earns about 850 gems over the
// first twenty levels (level rewards, the starting gems and the chests), so the first priced skin comes
// within reach by level 6 or so and a second one by level 20; the dear ones are goals for later. Every
// third or so item is unlocked by a rewarded advert instead.
#pragma once

#include <cstddef>
#include <string>

namespace heroart {

struct ShopItem {
  std::string unlock;    // "Gem" (bought for `gemPrice` gems) or "Ads" (a rewarded advert)
  int gemPrice;          // 0 for the default and for advert items
  int minLevelRequired;  // the level the item is meant for
};

// The shop data of skin `skin` and of effect `effect`; both lists are as long as the skin and effect
// tables (a missing entry throws, so the tool fails rather than write a hero without a price).
const ShopItem& HeroItem(size_t skin);
const ShopItem& BoostItem(size_t effect);
size_t HeroItemCount();
size_t BoostItemCount();

}  // namespace heroart
