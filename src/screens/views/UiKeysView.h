// UiKeysView: the key slots, lit for each key the player holds and dimmed for the rest, checked once
// a second. When a screen pays keys it can send them flying there, each key into the slot it lights;
// the slot lights as its key lands.
#pragma once

#include <vector>

#include "frame/Base.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Brimel {
class UiResourceParticle;
}

namespace Kel {

class UiKeysView : public Brimel::Base {
  ENGINE_OBJECT(UiKeysView, Brimel::Base)

 public:
  std::vector<engine::Handle<engine::Image>> keys;
  engine::Color disabledKeyColor = engine::Color(0, 0, 0, 0.3f);
  // Where keys fly, one per slot in the order of `keys` (keys past the last slot fly into the last);
  // may be empty: the slots then light at once.
  std::vector<engine::Handle<Brimel::UiResourceParticle>> flights;

  // The keys the slots show as held now.
  int Shown() const { return shown; }
  // The profile already holds `count` more keys: they fly from `source` and light their slots as they
  // land.
  void FlyIn(const engine::RectTransform* source, int count);

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Watch();
  void Land(int arrived);
  void Show();

  int shown = 0;
  int pending = 0;                           // keys still in flight
  std::vector<engine::EventToken> landings;  // one per flight, in its order
};

}  // namespace Kel
