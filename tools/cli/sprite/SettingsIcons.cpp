/*
 * Paints the symbols of the settings and rating popups. The four settings icons follow one path: a
 * coloured disc first, then a single white shape built from parts and cut-outs, laid over it with
 * a rim in a darker shade of the same colour. The two switch faces share one routine that differs
 * only in colour and knob position, while the stars and heart stand without a disc.
 */
#include "SettingsIcons.h"

#include "Icons.h"

namespace sprite {

namespace {

using namespace palette;

// A rounded disc of one colour with its shine, the ground every setting's symbol stands on.
void SettingDisc(Canvas& c, const Rgba& colour) {
  const Shape disc = Shape().Circle({64, 62}, 52);
  c.Sticker(disc, colour);
  c.Shine(disc, Shape().Ellipse({64, 34}, 42, 22), 0.2);
}

// A white symbol with a rim of the disc's darker colour below it, so it stands off the disc.
void DiscSymbol(Canvas& c, const Shape& s, const Rgba& disc) {
  const Mask body = Mask::Fill(s, c.Width(), c.Height());
  // Grown by 2.5 but moved down by 3, the rim shows only at the sides and below, about 5.5 pixels
  // at the bottom.
  c.Draw(body.Dilated(2.5).Offset(0, 3), Paint::Flat(disc.Darker(0.4).WithAlpha(0.5)));
  c.Draw(body, Paint::Vertical(kWhite, Rgba::Hex(0xE8EEF8), 24, 104));
}

}  // namespace

void DrawMusic(Canvas& c) {
  SettingDisc(c, kPurple);
  Shape note;
  note.Ellipse({47, 86}, 13, 10).Ellipse({83, 78}, 13, 10);
  note.RoundRect(53, 36, 8, 52, 3).RoundRect(89, 28, 8, 52, 3);
  // The beam's ends match the outer edges of the stems, 53 and 97, and it covers their tops, so
  // the three parts read as one note.
  note.Polygon({{53, 36}, {97, 26}, {97, 40}, {53, 50}});
  DiscSymbol(c, note, kPurple);
}

void DrawSound(Canvas& c) {
  SettingDisc(c, kBlue);
  Shape speaker;
  speaker.RoundRect(30, 50, 18, 26, 4).Polygon({{44, 52}, {66, 34}, {66, 92}, {44, 74}});
  // Two waves, each 8 thick with 6 between them, share a centre near the cone's mouth and open 45
  // degrees either way to the right.
  speaker.Arc({64, 63}, 13, 21, -45, 45).Arc({64, 63}, 27, 35, -45, 45);
  DiscSymbol(c, speaker, kBlue);
}

void DrawVibration(Canvas& c) {
  SettingDisc(c, kOrange);
  Shape phone;
  phone.RoundRect(46, 28, 36, 68, 9).RoundRect(52, 38, 24, 44, 3, true).Circle({64, 89}, 3, true);
  // Wiggles on both sides: the phone buzzing.
  for (double side : {-1.0, 1.0}) {
    // Mirrors the zigzag about x = 64: it runs between 34 and 28 on the left, and between 94 and
    // 100 on the right.
    const double x = 64 + side * 30;
    phone.Capsule({x, 42}, {x + side * 6, 52}, 6).Capsule({x + side * 6, 52}, {x, 62}, 6);
    phone.Capsule({x, 62}, {x + side * 6, 72}, 6).Capsule({x + side * 6, 72}, {x, 82}, 6);
  }
  DiscSymbol(c, phone, kOrange);
}

void DrawTerms(Canvas& c) {
  SettingDisc(c, kTeal);
  Shape page;
  page.Polygon({{40, 28}, {76, 28}, {90, 42}, {90, 98}, {40, 98}});
  page.RoundRect(49, 50, 32, 6, 3, true).RoundRect(49, 63, 32, 6, 3, true).RoundRect(49, 76, 22, 6, 3, true);
  DiscSymbol(c, page, kTeal);
  // The fold fills the inner side of the page's cut corner and must come after the page, or the
  // white would cover it.
  c.Draw(Mask::Fill(Shape().Polygon({{76, 28}, {90, 42}, {76, 42}}), 128, 128),
         Paint::Flat(kTeal.Darker(0.15).WithAlpha(0.55)));
}

namespace {

// Sizes here assume a canvas of 128 by 72. The two wrappers below exist because an Icon's draw
// pointer takes only a canvas.
void DrawSwitch(Canvas& c, bool on) {
  const Shape track = Shape().RoundRect(6, 8, 116, 56, 28);
  const Rgba colour = on ? kGreen : kSteel;
  c.Sticker(track, colour, 3, false);
  // The track is pressed in: a darker band along its top edge.
  c.Draw(Mask::Fill(track, 128, 72).Times(Mask::Fill(Shape().RoundRect(6, 8, 116, 12, 0), 128, 72)),
         Paint::Flat(colour.Darker(0.3).WithAlpha(0.35)));
  // The knob sits on the centre of the track's round end: 6 + 28 = 34 when off, 122 - 28 = 94 when
  // on. Its radius of 23 leaves 5 pixels of track around it.
  const Point knob{on ? 94.0 : 34.0, 36};
  const Shape face = Shape().Circle(knob, 23);
  c.Draw(Mask::Fill(face, 128, 72).Dilated(1).Blurred(2).Offset(0, 3), Paint::Flat(Rgba::Hex(0x1B2140, 0.3)));
  c.Draw(Mask::Fill(face, 128, 72), Paint::Vertical(kWhite, Rgba::Hex(0xE3E8F2), 13, 59));
}

}  // namespace

void DrawSwitchOn(Canvas& c) {
  DrawSwitch(c, true);
}

void DrawSwitchOff(Canvas& c) {
  DrawSwitch(c, false);
}

void DrawStarEmpty(Canvas& c) {
  const Shape star = Shape().Star({64, 68}, 54, 24, 5, 0);
  const Mask body = Mask::Fill(star, 128, 128);
  c.Draw(body.Dilated(4.5), Paint::Flat(Rgba::Hex(0xAAB4C8)));
  // Darker at the top than at the bottom, the reverse of the white symbols, which makes the star
  // look hollow.
  c.Draw(body, Paint::Vertical(Rgba::Hex(0xD5DBE6), Rgba::Hex(0xE4E8F0), 14, 110));
}

void DrawHeart(Canvas& c) {
  Shape heart;
  // The triangle's upper corners lie almost on the circles' outer edges at y = 60, so the lobes
  // run into the sides without a step.
  heart.Circle({44, 50}, 27).Circle({84, 50}, 27).Polygon({{19, 60}, {109, 60}, {64, 110}});
  c.Sticker(heart, kCoral);
  c.Shine(heart, Shape().Ellipse({46, 38}, 18, 11), 0.45);
}

}  // namespace sprite
