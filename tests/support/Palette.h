// Palette: the game's colours as window tests look for them in a picture, each a test of one pixel
// that holds for the colour as drawn (lit, shaded, blended at its edges). One name, one test, in every
// window test.
#pragma once

#include <cstdint>

namespace testing_support::palette {

// The UI's gold: a key, the current level's disc, the rating stars, a lock, reward lines.
inline bool Gold(const uint8_t* p) {
  return p[0] > 200 && p[1] > 150 && p[2] < 110;
}
// The daily-reward pill's amber once the chest is due (#F5A623), apart from the gold around it.
inline bool Amber(const uint8_t* p) {
  return p[0] > 220 && p[1] > 140 && p[1] < 195 && p[2] < 80;
}
// The yellow ball skin, lit or in shade, whichever way it faces the light.
inline bool BallYellow(const uint8_t* p) {
  return p[0] > 140 && p[1] > 110 && p[2] < 120 && p[0] > p[2] + 80;
}
// White ink and panels.
inline bool White(const uint8_t* p) {
  return p[0] > 235 && p[1] > 235 && p[2] > 235;
}
// The teal of the gems and the gem balance.
inline bool Teal(const uint8_t* p) {
  return p[0] < 120 && p[1] > 150 && p[2] > 140;
}
// The dark of the UI's pills and panels.
inline bool Dark(const uint8_t* p) {
  return p[0] < 90 && p[1] < 100 && p[2] < 120;
}
// Red: the death-zone pieces, a price the player cannot pay.
inline bool Red(const uint8_t* p) {
  return p[0] > p[1] + 90 && p[0] > p[2] + 40;
}

}  // namespace testing_support::palette
