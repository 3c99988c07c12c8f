// HouseBannerView: the banner strip of the desktop advert network, on the root of its template: a band
// across the screen's top or bottom edge holding the banner, which sits left, centred or right in it.
// While a strip along the bottom is up, it tells the screen how much of its bottom edge it covers, so
// the game's 3D view makes room above it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {

class HouseBannerView : public Component {
  ENGINE_OBJECT(HouseBannerView, Component)

 public:
  Handle<GameObject> strip;     // the band, as wide as the screen
  Handle<GameObject> creative;  // the banner itself, inside the band

  // Places the band and the banner by the network's gravity codes (AdNetwork::Gravity); false, with
  // nothing moved, for codes that do not name a side.
  bool Place(int horizontalGravity, int verticalGravity);

  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool atBottom = true;
};

}  // namespace engine
