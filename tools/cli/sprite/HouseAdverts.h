// HouseAdverts: the artwork of the house adverts that the desktop advert network shows, promoting
// Ringfall itself: a full-screen picture of the ball smashing down the turning tower, and a banner strip.
// The words go on top of them as UI text, so the pictures keep to shapes.
#pragma once

#include "Canvas.h"

namespace sprite {

void DrawHouseAdvert(Canvas& canvas);  // portrait, 720 by 1280
void DrawHouseBanner(Canvas& canvas);  // 640 by 100

}  // namespace sprite
