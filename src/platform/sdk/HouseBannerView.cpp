/*
 * Turns two gravity codes into anchors for the banner's band and for the creative inside it. Both
 * codes are decoded before either transform is touched, so a refused code leaves the layout as it
 * was.
 */
#include "platform/sdk/HouseBannerView.h"

#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"
#include "platform/sdk/AdNetwork.h"

namespace engine {

ENGINE_DEFINE_TYPE(HouseBannerView, "HouseBannerView") {
  type.Required("strip", &HouseBannerView::strip);
  type.Required("creative", &HouseBannerView::creative);
}

bool HouseBannerView::Place(int horizontalGravity, int verticalGravity) {
  float x = 0, y = 0;
  switch (horizontalGravity) {
    case AdNetwork::Left:
      x = 0;
      break;
    case AdNetwork::CenterHorizontal:
      x = 0.5f;
      break;
    case AdNetwork::Right:
      x = 1;
      break;
    default:
      return false;
  }
  switch (verticalGravity) {
    case AdNetwork::Top:
      y = 1;
      break;
    case AdNetwork::Bottom:
      y = 0;
      break;
    default:
      return false;
  }
  // Anchors from 0 to 1 stretch the band across its parent. Using y for the pivot too keeps it
  // inside: at y = 1 its top edge meets the parent's top.
  if (RectTransform* band = strip ? dynamic_cast<RectTransform*>(strip->transform) : nullptr) {
    band->SetAnchorMin({0, y});
    band->SetAnchorMax({1, y});
    band->SetPivot({0.5f, y});
    band->SetAnchoredPosition({0, 0});
  }
  // Likewise, x = 1 puts the creative's right edge on the band's right edge.
  if (RectTransform* banner = creative ? dynamic_cast<RectTransform*>(creative->transform) : nullptr) {
    banner->SetAnchorMin({x, 0.5f});
    banner->SetAnchorMax({x, 0.5f});
    banner->SetPivot({x, 0.5f});
    banner->SetAnchoredPosition({0, 0});
  }
  return true;
}

}  // namespace engine
