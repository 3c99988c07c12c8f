// Purchasable: the base of what the shop sells (heroes and boosts): its price data, and the turning of
// a clone into a still, collider-free preview for the shop and the reward popups, fitted to its stage.
#pragma once

#include "platform/core/Component.h"
#include "platform/reflect/EnumNames.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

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

  // How much of its stage's radius a preview may take at most.
  static constexpr float kStageFill = 0.9f;
  // A preview of the template `item` (an object with a Purchasable: a hero or a boost) under `parent`,
  // at its origin: a clone set up by SetupForPreview at `scale`, then made smaller where needed so that
  // the whole model, however it turns, stays inside the disc of `stage` (of the parent's own rect when
  // null). The preview's object, or nullptr for an item without a Purchasable. Make it under an active
  // parent: a preview takes out only what is active below it.
  [[nodiscard]] static engine::GameObject* MakePreview(const engine::GameObject* item,
                                                       engine::Transform* parent, bool rotate, float scale,
                                                       const engine::RectTransform* stage);
  // Shrinks `preview` (never grows it) until a sphere about its origin that holds every mesh it draws
  // fits kStageFill of the radius of the circle inscribed in `stage`. Particles are not counted: an
  // effect may reach past its stage.
  static void FitInside(engine::GameObject& preview, const engine::RectTransform& stage);
};

}  // namespace Kel
