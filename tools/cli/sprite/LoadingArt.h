// LoadingArt: the pictures of the loading screen: the game's logo (a small turning tower with the ball
// on top, over the word "Ringfall" in round bold letters drawn stroke by stroke, a gem for the dot of
// its i) and the sky behind it, with light falling from above and a glow rising from the dusk below.
#pragma once

#include "Canvas.h"

namespace sprite {

void DrawLogo(Canvas& canvas);             // 640 by 440
void DrawLoadingBackdrop(Canvas& canvas);  // 360 by 640, stretched over the screen

}  // namespace sprite
