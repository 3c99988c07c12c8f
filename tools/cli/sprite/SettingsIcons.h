// SettingsIcons: the pictures of the settings and rate-us popups: the music, sound, vibration and terms
// icons on their coloured discs, the on and off faces of a switch, and the unlit star and the heart of
// the rating prompt.
#pragma once

#include "Canvas.h"

namespace sprite {

void DrawMusic(Canvas& canvas);      // 128 by 128
void DrawSound(Canvas& canvas);      // 128 by 128
void DrawVibration(Canvas& canvas);  // 128 by 128
void DrawTerms(Canvas& canvas);      // 128 by 128
void DrawSwitchOn(Canvas& canvas);   // 128 by 72
void DrawSwitchOff(Canvas& canvas);  // 128 by 72
void DrawStarEmpty(Canvas& canvas);  // 128 by 128
void DrawHeart(Canvas& canvas);      // 128 by 128

}  // namespace sprite
