// ShopIcons: the pictures of the shop's tabs: a glossy ball for the ball's skins and a flame for the
// combo boosts.
#pragma once

#include "Canvas.h"

namespace sprite {

void DrawBall(Canvas& canvas);   // 128 by 128
void DrawFlame(Canvas& canvas);  // 128 by 128

}  // namespace sprite
