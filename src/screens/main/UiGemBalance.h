// UiGemBalance: the gem balance in a screen's top bar. It shows the profile's gems and follows them as
// they change: spent gems leave at once (a purchase in the shop over the home screen); when a screen
// pays gems it can send them flying there, as particles from where the reward was shown, and the label
// counts them in as they land, ending on the new balance. Gems that arrive while a popup covers the
// balance (a chest's reward) wait until the balance is uncovered, then fly in from `flyFrom` the same
// way. (A balance too long for the pill takes smaller type through its label's best fit.)
#pragma once

#include "frame/Base.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Brimel {
class UiResourceParticle;
}

namespace Kel {

class UiGemBalance : public Brimel::Base {
  ENGINE_OBJECT(UiGemBalance, Brimel::Base)

 public:
  engine::Handle<engine::Text> label;
  engine::Handle<Brimel::UiResourceParticle> particles;  // may be absent: the label then jumps
  int maxParticles = 12;                                 // however many gems, at most this many fly
  float radius = 80;                                     // the particles start scattered this far apart
  engine::Handle<engine::RectTransform> flyFrom;  // where gems that came unseen fly from; absent: they jump

  // The number the label shows now.
  int Shown() const { return shown; }
  // The profile's balance already holds `gems` more: they fly from `source` and are counted in.
  void FlyIn(const engine::RectTransform* source, int gems);

  void Start() override;
  // Catches up with the profile while no gems are in flight: at once for gems spent, by flying for gems
  // earned once nothing covers the balance.
  void Update() override;
  void OnDestroy() override;

 private:
  void Land(int arrived);
  // Whether a popup stands over the screen that holds the balance.
  bool Covered() const;
  void Show(int value);

  int shown = 0;
  int pending = 0;      // gems still in flight
  int perParticle = 1;  // gems each particle carries; the last one carries the rest
  int inFlight = 0;
  engine::EventToken landing = 0;
};

}  // namespace Kel
