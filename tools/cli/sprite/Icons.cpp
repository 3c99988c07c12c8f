/*
 * Draws the interface icons and lists them in one table that pairs each name and size with its
 * draw function. A typical icon lays a Sticker body first, then a Shine, then details, each
 * covering what came before. Round buttons share Disc for the coloured base and Symbol for the
 * white sign on it, while plain white pieces are filled straight from a mask. Coordinates are
 * pixels of the icon's own canvas, so a size in the table and the numbers in its draw function
 * have to change together.
 */
#include "Icons.h"

#include <cmath>

#include "ChestIcons.h"
#include "HouseAdverts.h"
#include "LoadingArt.h"
#include "SettingsIcons.h"
#include "ShopIcons.h"

namespace sprite {

namespace {

using namespace palette;

Shape Box(double x, double y, double w, double h, double r) {
  return Shape().RoundRect(x, y, w, h, r);
}

// A shine area for a square icon, covering the top 48%: rows 0 to 61.44 at size 128.
Shape UpperHalf(int size) {
  return Box(0, 0, size, size * 0.48, 0);
}

void White(Canvas& c, const Shape& s, double alpha = 1) {
  c.Draw(Mask::Fill(s, c.Width(), c.Height()), Paint::Flat(kWhite.WithAlpha(alpha)));
}

// A white symbol with a faint darker rim, so it reads on its coloured disc.
void Symbol(Canvas& c, const Shape& s, const Rgba& disc) {
  // One mask serves twice. Grown by 2.5 and moved down 2, it shows as a rim of about 4.5 pixels
  // below the symbol and 0.5 above, so it has to be painted before the white body.
  const Mask body = Mask::Fill(s, c.Width(), c.Height());
  c.Draw(body.Dilated(2.5).Offset(0, 2), Paint::Flat(disc.Darker(0.35).WithAlpha(0.55)));
  c.Draw(body, Paint::Vertical(kWhite, Rgba::Hex(0xEEF2FA), 20, 108));
}

void Disc(Canvas& c, const Rgba& colour) {
  // The disc spans rows 12 to 112, leaving 16 below against 12 above, since the Sticker's shadow
  // falls downward.
  const Shape disc = Shape().Circle({64, 62}, 50);
  c.Sticker(disc, colour);
  c.Shine(disc, Shape().Ellipse({64, 36}, 40, 22), 0.22);
}

// The facets reuse the outline's corner points, so moving one corner means moving it in each
// polygon that has it. The upper right and lower left facets are left in the plain body colour;
// the others are lightened, or darkened at the lower right, as if lit from the upper left.
void DrawGem(Canvas& c) {
  const Shape gem = Shape().Polygon({{22, 48}, {44, 22}, {84, 22}, {106, 48}, {64, 106}});
  c.Sticker(gem, kTeal);
  c.Draw(Mask::Fill(Shape().Polygon({{44, 22}, {84, 22}, {76, 48}, {52, 48}}), 128, 128),
         Paint::Flat(kWhite.WithAlpha(0.30)));
  c.Draw(Mask::Fill(Shape().Polygon({{22, 48}, {44, 22}, {52, 48}}), 128, 128),
         Paint::Flat(kWhite.WithAlpha(0.18)));
  c.Draw(Mask::Fill(Shape().Polygon({{52, 48}, {76, 48}, {64, 106}}), 128, 128),
         Paint::Flat(kWhite.WithAlpha(0.14)));
  c.Draw(Mask::Fill(Shape().Polygon({{76, 48}, {106, 48}, {64, 106}}), 128, 128),
         Paint::Flat(Rgba::Hex(0x0B4A52, 0.16)));
  White(c, Shape().Star({47, 35}, 9, 2.5, 4, 0), 0.9);
}

void DrawStar(Canvas& c) {
  // A five-pointed star reaches 54 above its centre but only 54 * cos 36° = 43.7 below, so the
  // centre sits at y = 68 to make it span about 14 to 112.
  const Shape star = Shape().Star({64, 68}, 54, 24, 5, 0);
  c.Sticker(star, kGold);
  c.Shine(star, Shape().Ellipse({58, 44}, 26, 14), 0.35);
}

// The key is laid out level and then turned as one shape, which keeps its parts aligned and gives
// the whole a single outline. The shaft starts at x = 54, inside the ring's edge at 60 but clear
// of the hole's edge at 46, so it joins the ring without filling the hole.
void DrawKey(Canvas& c) {
  Shape key;
  key.Circle({36, 64}, 24).Circle({36, 64}, 10, true);
  key.RoundRect(54, 56, 58, 16, 7);
  key.RoundRect(86, 64, 10, 22, 3).RoundRect(100, 64, 10, 16, 3);
  const Shape turned = key.Transformed({64, 64}, -40, 1.0, {2, 2});
  c.Sticker(turned, kGold);
  c.Shine(turned, UpperHalf(128), 0.22);
}

void DrawLock(Canvas& c) {
  Shape shackle;
  // The legs continue the arc exactly: its radii 19 and 31 put the left side at x = 33 to 45 and
  // the right at 83 to 95. They run down to y = 72, and the body, painted later from 58, hides
  // their ends.
  shackle.Arc({64, 58}, 19, 31, 180, 360).RoundRect(33, 56, 12, 16, 0).RoundRect(83, 56, 12, 16, 0);
  c.Sticker(shackle, kSteel);
  const Shape body = Box(22, 58, 84, 56, 16);
  c.Sticker(body, kGold);
  c.Shine(body, Box(0, 58, 128, 20, 0), 0.25);
  const Shape hole = Shape().Circle({64, 80}, 8).Polygon({{59, 84}, {69, 84}, {67, 100}, {61, 100}});
  c.Draw(Mask::Fill(hole, 128, 128), Paint::Flat(Rgba::Hex(0x6B4310)));
}

void DrawAdvert(Canvas& c) {
  const Shape screen = Box(12, 24, 104, 80, 20);
  c.Sticker(screen, kPurple);
  c.Shine(screen, Box(0, 0, 128, 50, 0), 0.18);
  Symbol(c, Shape().Polygon({{52, 44}, {52, 84}, {86, 64}}), kPurple);
}

void DrawSettings(Canvas& c) {
  Shape gear;
  gear.Circle({64, 64}, 38);
  // Each tooth's turned outline is added to the gear's own shape, so body and teeth get one
  // outline. The teeth stop 22 pixels from the centre, outside the hole's radius of 15; under the
  // non-zero rule a tooth reaching into the hole would fill it there.
  for (int i = 0; i < 8; ++i)
    gear.Polygon(Box(55, 12, 18, 30, 6).Transformed({64, 64}, 45.0 * i).Contours()[0]);
  gear.Circle({64, 64}, 15, true);
  c.Sticker(gear, kSlate);
  c.Shine(gear, Shape().Ellipse({64, 40}, 40, 22), 0.2);
}

void DrawShop(Canvas& c) {
  // The handle comes first so that the bag, starting at y = 46, covers the ends of its legs.
  c.Sticker(Shape().Arc({64, 48}, 14, 23, 180, 360).RoundRect(41, 46, 9, 8, 0).RoundRect(78, 46, 9, 8, 0),
            kOrange.Darker(0.1));
  const Shape bag = Box(20, 46, 88, 64, 16);
  c.Sticker(bag, kOrange);
  c.Shine(bag, Box(0, 46, 128, 22, 0), 0.22);
  // The dots sit where the handle's legs, centred on x = 45.5 and 82.5, go into the bag.
  White(c, Shape().Circle({45, 62}, 5).Circle({83, 62}, 5), 0.85);
  White(c, Shape().Star({64, 86}, 14, 6, 5, 0), 0.95);
}

void DrawPause(Canvas& c) {
  Disc(c, kBlue);
  Symbol(c, Shape().Capsule({51, 42}, {51, 84}, 16).Capsule({77, 42}, {77, 84}, 16), kBlue);
}

// The body overlaps the lid from y = 56 to 64 and hides its rounded lower corners. The lid's shine
// can follow the body because its area ends at y = 40. The gold bands go on before the lock plate,
// and the keyhole last.
void DrawChest(Canvas& c) {
  const Shape lid = Box(16, 24, 96, 40, 18);
  c.Sticker(lid, kWood.Lighter(0.08));
  const Shape body = Box(16, 56, 96, 54, 10);
  c.Sticker(body, kWood);
  c.Shine(lid, Box(0, 0, 128, 40, 0), 0.2);
  c.Sticker(Box(56, 24, 16, 86, 4), kGold, 2.5, false);
  c.Sticker(Box(16, 54, 96, 8, 3), kGold, 2.5, false);
  c.Sticker(Box(50, 50, 28, 24, 7), kGold, 3, false);
  c.Draw(Mask::Fill(Shape().Circle({64, 59}, 4).Polygon({{61, 61}, {67, 61}, {66, 68}, {62, 68}}), 128, 128),
         Paint::Flat(Rgba::Hex(0x6B4310)));
}

void DrawClose(Canvas& c) {
  Disc(c, kCoral);
  Symbol(c, Shape().Capsule({46, 44}, {82, 80}, 16).Capsule({82, 44}, {46, 80}, 16), kCoral);
}

void DrawArrow(Canvas& c, bool right) {
  Disc(c, kGreen);
  // The two directions mirror each other about x = 64: 80 and 56 become 48 and 72. Both strokes
  // end at the tip, where their round ends make the joint.
  const double tip = right ? 80 : 48, tail = right ? 56 : 72;
  Symbol(c, Shape().Capsule({tail, 40}, {tip, 62}, 16).Capsule({tip, 62}, {tail, 84}, 16), kGreen);
}

// The console's fold and unfold controls: a chevron on the console's slate, pointing where the panel
// goes.
void DrawChevron(Canvas& c, bool up) {
  Disc(c, kSlate);
  // Since y runs down, the upward chevron has the smaller y at its tip, 48 against 76.
  const double tip = up ? 48 : 78, tail = up ? 76 : 50;
  Symbol(c, Shape().Capsule({40, tail}, {64, tip}, 16).Capsule({64, tip}, {88, tail}, 16), kSlate);
}

void DrawFold(Canvas& c) {
  DrawChevron(c, true);
}
void DrawUnfold(Canvas& c) {
  DrawChevron(c, false);
}

void DrawArrowLeft(Canvas& c) {
  DrawArrow(c, false);
}
void DrawArrowRight(Canvas& c) {
  DrawArrow(c, true);
}

// White, to be tinted: a lip below the face gives buttons their pressed-in depth.
void DrawButtonFrame(Canvas& c) {
  // The lip reaches row 92 and the face painted over it stops at 84, so 8 rows of grey stay
  // visible below.
  c.Draw(Mask::Fill(Box(4, 10, 88, 82, 30), 96, 96), Paint::Flat(Rgba::Hex(0xC4CCDC)));
  c.Draw(Mask::Fill(Box(4, 4, 88, 80, 30), 96, 96), Paint::Vertical(kWhite, Rgba::Hex(0xEEF1F7), 4, 84));
  c.Draw(Mask::Fill(Box(14, 10, 68, 22, 11), 96, 96), Paint::Flat(kWhite.WithAlpha(0.55)));
}

void DrawPanel(Canvas& c) {
  c.Draw(Mask::Fill(Box(4, 4, 88, 88, 28), 96, 96), Paint::Flat(kWhite));
}

void DrawBar(Canvas& c) {
  // A radius of 20 is half the height of 40, so both ends are full half circles with 24 straight
  // pixels between them.
  c.Draw(Mask::Fill(Box(0, 0, 64, 40, 20), 64, 40), Paint::Flat(kWhite));
}

void DrawCircle(Canvas& c) {
  c.Draw(Mask::Fill(Shape().Circle({32, 32}, 30), 64, 64), Paint::Flat(kWhite));
}

void DrawCheck(Canvas& c) {
  c.Draw(Mask::Fill(Shape().Capsule({14, 34}, {27, 47}, 11).Capsule({27, 47}, {51, 19}, 11), 64, 64),
         Paint::Flat(kWhite));
}

// The splash a bounce leaves on a ring: a soft round splat with drops, white to take the ring's tint.
void DrawSplash(Canvas& c) {
  Shape splat;
  splat.Circle({64, 64}, 30);
  // The remainders vary angle, distance and size without random numbers, so the splat is the same
  // on every run. For i = 1 the blob lies at 40 + 11 = 51 degrees, 38 out, with radius 12. Every
  // blob overlaps the central circle of radius 30; the closest call is 38 - 9 = 29.
  for (int i = 0; i < 9; ++i) {
    const double a = (i * 40 + (i % 3) * 11) * 3.14159265358979323846 / 180;
    const double d = 30 + (i % 2) * 8, r = 9 + (i % 3) * 3;
    splat.Circle({64 + d * std::cos(a), 64 + d * std::sin(a)}, r);
    // Every second blob gets a smaller drop 20 pixels farther out, turned by 0.2 radians. The
    // farthest edge is 50 + 6 = 56 from the centre, which leaves room for the blur within the 64
    // available.
    if (i % 2 == 0)
      splat.Circle({64 + (d + 20) * std::cos(a + 0.2), 64 + (d + 20) * std::sin(a + 0.2)}, 4 + (i % 4));
  }
  const Mask body = Mask::Fill(splat, 128, 128);
  c.Draw(body.Blurred(1), Paint::Flat(kWhite.WithAlpha(0.95)));
}

void DrawHome(Canvas& c) {
  Disc(c, kOrange);
  Shape house;
  house.Polygon({{64, 30}, {98, 60}, {90, 60}, {90, 92}, {38, 92}, {38, 60}, {30, 60}});
  // The door is a hole, so the disc shows through it.
  house.RoundRect(56, 70, 16, 22, 4, true);
  Symbol(c, house, kOrange);
}

void DrawPlay(Canvas& c) {
  Disc(c, kGreen);
  // The corners average x = (50 + 50 + 92) / 3 = 64, which balances the triangle on the disc
  // although its bounding box is centred at 71.
  Symbol(c, Shape().Polygon({{50, 38}, {50, 88}, {92, 63}}), kGreen);
}

void DrawRetry(Canvas& c) {
  Disc(c, kGreen);
  Shape arrow;
  // The arc sweeps 270 degrees and leaves its gap at the upper right. The head sits on the end at
  // -20 degrees, near (89, 55), and points up into that gap.
  arrow.Arc({64, 64}, 20, 33, -20, 250);
  arrow.Polygon({{84, 30}, {104, 58}, {72, 58}});
  Symbol(c, arrow, kGreen);
}

// White, to be tinted and filled along its length: a long capsule, so that a progress bar filled from
// it keeps round ends when stretched.
void DrawBarFill(Canvas& c) {
  c.Draw(Mask::Fill(Box(0, 0, 512, 40, 20), 512, 40), Paint::Flat(kWhite));
}

// White, to be tinted and filled around the clock: the countdown ring.
void DrawRing(Canvas& c) {
  // A band 22 pixels wide, with 4 left clear between it and the canvas edge.
  c.Draw(Mask::Fill(Shape().Circle({128, 128}, 124).Circle({128, 128}, 102, true), 256, 256),
         Paint::Flat(kWhite));
}

// A pointing hand for the tap-to-start hint: a white glove with a soft ink outline, finger up.
void DrawHand(Canvas& c) {
  // All fingers, the palm and the thumb go into one shape, so Sticker outlines the whole hand;
  // separate stickers would draw outlines across the palm.
  Shape hand;
  hand.Capsule({58, 22}, {58, 70}, 22);                                  // the pointing finger
  hand.Capsule({76, 58}, {76, 78}, 19).Capsule({92, 64}, {92, 82}, 17);  // curled fingers
  hand.Capsule({106, 72}, {106, 88}, 15);
  hand.RoundRect(40, 62, 76, 54, 24);    // the palm
  hand.Capsule({44, 96}, {28, 74}, 18);  // the thumb
  c.Sticker(hand, kWhite, 5);
  c.Draw(Mask::Fill(Shape().Capsule({76, 70}, {76, 78}, 3).Capsule({92, 74}, {92, 82}, 3), 128, 128),
         Paint::Flat(kInk.WithAlpha(0.25)));
}

// White light rays to be tinted, behind a reward: twelve soft wedges fading toward the edge.
void DrawRays(Canvas& c) {
  Shape rays;
  // An inner radius of 0 makes each sector a wedge from the centre, 12 degrees wide in every 30.
  for (int i = 0; i < 12; ++i) rays.Arc({128, 128}, 0, 126, i * 30.0 - 6, i * 30.0 + 6);
  const Mask wedges = Mask::Fill(rays, 256, 256).Blurred(2);
  // The heavily blurred disc is multiplied in, so the wedges fade out near the rim instead of
  // ending at a hard arc.
  const Mask fade = Mask::Fill(Shape().Circle({128, 128}, 124), 256, 256).Blurred(24);
  c.Draw(wedges.Times(fade), Paint::Flat(kWhite.WithAlpha(0.9)));
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Several draw functions build masks of a literal size such as 128 by 128 rather than
// asking the canvas, so a new size here needs the same change there.
const std::vector<Icon>& Icons() {
  static const std::vector<Icon> icons = {
      {"Gem", 128, 128, DrawGem},
      {"Key", 128, 128, DrawKey},
      {"Lock", 128, 128, DrawLock},
      {"Advert", 128, 128, DrawAdvert},
      {"Settings", 128, 128, DrawSettings},
      {"Shop", 128, 128, DrawShop},
      {"Pause", 128, 128, DrawPause},
      {"Star", 128, 128, DrawStar},
      {"Chest", 128, 128, DrawChest},
      {"Close", 128, 128, DrawClose},
      {"ArrowLeft", 128, 128, DrawArrowLeft},
      {"ArrowRight", 128, 128, DrawArrowRight},
      {"Fold", 128, 128, DrawFold},
      {"Unfold", 128, 128, DrawUnfold},
      {"ButtonFrame", 96, 96, DrawButtonFrame, {36, 36, 36, 36}},
      {"Panel", 96, 96, DrawPanel, {32, 32, 32, 32}},
      {"Bar", 64, 40, DrawBar, {20, 20, 20, 20}},
      {"Circle", 64, 64, DrawCircle},
      {"Check", 64, 64, DrawCheck},
      {"Splash", 128, 128, DrawSplash},
      {"Music", 128, 128, DrawMusic},
      {"Sound", 128, 128, DrawSound},
      {"Vibration", 128, 128, DrawVibration},
      {"Terms", 128, 128, DrawTerms},
      {"SwitchOn", 128, 72, DrawSwitchOn},
      {"SwitchOff", 128, 72, DrawSwitchOff},
      {"StarEmpty", 128, 128, DrawStarEmpty},
      {"Heart", 128, 128, DrawHeart},
      {"Hand", 128, 128, DrawHand},
      {"ChestOpen", 128, 128, DrawChestOpen},
      {"Rays", 256, 256, DrawRays},
      {"Home", 128, 128, DrawHome},
      {"Play", 128, 128, DrawPlay},
      {"Retry", 128, 128, DrawRetry},
      {"Ring", 256, 256, DrawRing},
      {"BarFill", 512, 40, DrawBarFill},
      {"HouseAdvert", 720, 1280, DrawHouseAdvert},
      {"HouseBanner", 640, 100, DrawHouseBanner},
      {"Ball", 128, 128, DrawBall},
      {"Flame", 128, 128, DrawFlame},
      {"Logo", 640, 440, DrawLogo},
      {"LoadingBackdrop", 360, 640, DrawLoadingBackdrop},
  };
  return icons;
}

}  // namespace sprite
