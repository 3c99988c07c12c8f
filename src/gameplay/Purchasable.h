// Purchasable: the base of what the shop sells (heroes and boosts): its price data, and the turning of
// a clone into a still, collider-free preview for the shop and the reward popups.
#pragma once

#include "platform/core/Component.h"
#include "platform/reflect/EnumNames.h"

namespace Kel {

class Purchasable : public engine::Component {
  ENGINE_OBJECT(Purchasable, engine::Component)

 public:
  enum class Type { Gem = 0, Ads = 1 };  // bought with gems, or unlocked by adverts
  ENGINE_NESTED_ENUM_NAMES(Type, Gem, Ads)

  Type type = Type::Gem;
  int gemPrice = 1000;
  int minLevelRequired = 10;
  static constexpr float previewRotationSpeed = 55;  // degrees per second

  // On a clone: everything at the item's origin, no colliders, rotators, animations or trails, an
  // optional random spin, and a uniform scale.
  virtual void SetupForPreview(bool rotate, float scale);
};

}  // namespace Kel
