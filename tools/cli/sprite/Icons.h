// Icons: the game's sprites, one recipe each, in one casual look: rounded shapes from a shared palette
// with a darker outline, a light-to-base gradient, a soft shine and a soft shadow. Frames (buttons,
// panels, bars) are plain white so images tint them, and carry nine-slice borders.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "Canvas.h"

namespace sprite {

struct Icon {
  std::string name;  // file name under Game/Sprites, without extension
  int width, height;
  void (*draw)(Canvas& canvas);
  glm::vec4 border{0};  // nine-slice borders in pixels (left, bottom, right, top); zero for none
};

// Every sprite, in a fixed order.
const std::vector<Icon>& Icons();

// The shared palette.
namespace palette {
inline const Rgba kTeal = Rgba::Hex(0x35C9C1);
inline const Rgba kGold = Rgba::Hex(0xFFC93C);
inline const Rgba kCoral = Rgba::Hex(0xFF4A5E);
inline const Rgba kOrange = Rgba::Hex(0xFF8A3D);
inline const Rgba kPurple = Rgba::Hex(0x8C6FF0);
inline const Rgba kBlue = Rgba::Hex(0x4A7BF7);
inline const Rgba kGreen = Rgba::Hex(0x2FB36A);
inline const Rgba kSlate = Rgba::Hex(0x6B7A99);
inline const Rgba kSteel = Rgba::Hex(0xB3BDD1);
inline const Rgba kWood = Rgba::Hex(0xB8703E);
inline const Rgba kInk = Rgba::Hex(0x2E3A4D);
// The death-zone pieces, near-black as the game draws them (Game/Materials/DeathZonePart).
inline const Rgba kDeathZone = Rgba::Hex(0x2B2140);
inline const Rgba kWhite = Rgba::Hex(0xFFFFFF);
}  // namespace palette

}  // namespace sprite
