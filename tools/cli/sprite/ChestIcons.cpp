#include "ChestIcons.h"

#include "Icons.h"

namespace sprite {

namespace {

using namespace palette;

Shape ChestBox(double x, double y, double w, double h, double r) {
  return Shape().RoundRect(x, y, w, h, r);
}

}  // namespace

// The same chest as the closed one, seen after the lid flew back: the lid stands behind the body,
// tilted, and the inside glows gold.
void DrawChestOpen(Canvas& c) {
  const Shape lid = ChestBox(20, 8, 88, 36, 16).Transformed({64, 44}, -8);
  c.Sticker(lid, kWood.Lighter(0.08));
  c.Sticker(ChestBox(56, 8, 16, 36, 4).Transformed({64, 44}, -8), kGold, 2.5, false);
  // The light between lid and body.
  const Shape glow = Shape().Ellipse({64, 58}, 46, 14);
  c.Draw(Mask::Fill(glow, 128, 128).Blurred(3), Paint::Flat(Rgba::Hex(0xFFF3B0, 0.95)));
  const Shape body = ChestBox(16, 56, 96, 54, 10);
  c.Sticker(body, kWood);
  c.Shine(body, ChestBox(0, 56, 128, 16, 0), 0.18);
  c.Sticker(ChestBox(56, 56, 16, 54, 4), kGold, 2.5, false);
  c.Sticker(ChestBox(16, 56, 96, 8, 3), kGold, 2.5, false);
  // A few sparkles above the opening.
  const Shape sparkles =
      Shape().Star({40, 34}, 9, 2.5, 4, 0).Star({88, 26}, 11, 3, 4, 0).Star({66, 14}, 7, 2, 4, 0);
  c.Draw(Mask::Fill(sparkles, 128, 128), Paint::Flat(kWhite));
}

}  // namespace sprite
