/*
 * Anchors the banner strip to a screen edge and keeps the screen's bottom inset equal to the
 * height it covers there. Place records in `atBottom` which edge was chosen, LateUpdate measures
 * the strip from that, and OnDisable gives the space back.
 */
#include "platform/sdk/HouseBannerView.h"

#include <cmath>

#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Screen.h"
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
  // Reached once both codes have proved valid, so a refused call changes neither the layout nor
  // this flag.
  atBottom = y == 0;
  if (RectTransform* band = strip ? dynamic_cast<RectTransform*>(strip->transform) : nullptr) {
    // Anchors at x 0 and 1 stretch the band across its parent, while equal y anchors and a pivot
    // on the same edge make its height grow inwards from that edge.
    band->SetAnchorMin({0, y});
    band->SetAnchorMax({1, y});
    band->SetPivot({0.5f, y});
    band->SetAnchoredPosition({0, 0});
  }
  if (RectTransform* banner = creative ? dynamic_cast<RectTransform*>(creative->transform) : nullptr) {
    banner->SetAnchorMin({x, 0.5f});
    banner->SetAnchorMax({x, 0.5f});
    banner->SetPivot({x, 0.5f});
    banner->SetAnchoredPosition({0, 0});
  }
  return true;
}

// Every frame it is up: the strip's height follows the canvas's scale when the window changes size.
void HouseBannerView::LateUpdate() {
  int covered = 0;
  const RectTransform* band =
      strip && strip->ActiveInHierarchy() ? dynamic_cast<RectTransform*>(strip->transform) : nullptr;
  if (band && atBottom) {
    glm::vec3 corners[4];
    band->GetWorldCorners(corners);
    // Rounded to the nearest whole number, so a corner at 99.6 gives an inset of 100.
    covered = static_cast<int>(std::lround(corners[1].y));
  }
  // A hidden strip or one along the top leaves `covered` at 0, which clears an earlier inset.
  if (Screen::BottomInset() != covered) Screen::SetBottomInset(covered);
}

void HouseBannerView::OnDisable() {
  Screen::SetBottomInset(0);
}

}  // namespace engine
