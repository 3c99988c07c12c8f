/*
 * Paints two adverts from back to front: the backdrop and its lights, the tower from its lowest
 * ring up, then the ball, gems and sparkles. The order of the calls is the depth order, so moving
 * one changes what hides what. Trails and shades are masks filled with gradients whose alpha runs
 * to or from 0, which leaves no hard edge at that end.
 */
#include "HouseAdverts.h"

#include <cmath>

#include "Icons.h"
#include "TowerArt.h"

namespace sprite {

namespace {

using namespace palette;

}  // namespace

// Heights in the tower, the shards and the ball's trail are fixed pixels while other places are
// fractions of W and H, so the layout holds together just at 720 by 1280.
void DrawHouseAdvert(Canvas& c) {
  const double W = c.Width(), H = c.Height();
  const Rgba skyTop = Rgba::Hex(0x2A3BB0), skyMiddle = Rgba::Hex(0x6B5BE6), skyBottom = Rgba::Hex(0xFF9EB8);
  DrawSky(c, skyTop, skyMiddle, skyBottom, 0.5);

  // Rays from behind the top of the tower, and soft lights in the sky.
  const Shape rays = Rays({W * 0.5, H * 0.42}, 12, 1400, 13, 8);
  c.Draw(Mask::Fill(rays, c.Width(), c.Height()),
         Paint::Vertical(kWhite.WithAlpha(0.10), kWhite.WithAlpha(0.03), 0, H));
  Shape lights;
  const double spots[][3] = {{90, 300, 46},  {640, 250, 30}, {600, 420, 60},
                             {120, 520, 24}, {660, 640, 20}, {70, 760, 34}};
  for (const auto& s : spots) lights.Circle({s[0], s[1]}, s[2]);
  c.Draw(Mask::Fill(lights, c.Width(), c.Height()), Paint::Flat(kWhite.WithAlpha(0.08)));

  // The tower, bottom ring first, the pole between each ring and the one above it.
  const double x = W * 0.5, rx = 280, ry = 80, inner = 0.26, wall = 42;
  const char* patterns[] = {"bbd  bbbbbddb", "bbdbbbbbbddb", "bbbbddbbbbbb",
                            "ddbbbbbbbdbb",  "bbbbbbddbbbb", "bbddbbbbbbbd"};
  const int rings = 6;
  const double firstY = 560, spacing = 150;
  const Rgba pole = Rgba::Hex(0xEEF2FA);
  // Counting down puts the lowest ring at y = 560 + 5 * 150 = 1310, partly off the bottom of the
  // canvas, and the top one at 560. Each higher ring is painted later, over the top of the pole
  // that rises to it.
  for (int i = rings - 1; i >= 0; --i) {
    const double y = firstY + i * spacing;
    // Each ring is given the sky colour near its own height: the top ring at 560 lies above the
    // middle, 640, and gets skyMiddle, the rest skyBottom.
    const Rgba& sky = y < H * 0.5 ? skyMiddle : skyBottom;
    DrawRing(c, {{x, y}, rx, ry, inner, wall, patterns[i], 0.12 * i}, sky);
    // The top ring has none above it, so its pole stops 170 higher, at y = 390, where the pale
    // ellipse drawn after the loop closes it with the same radii.
    const double above = i == 0 ? y - 170 : y - spacing;
    DrawPole(c, x, rx * inner * 0.86, ry * inner * 0.86, above, y, pole.Darker(0.04 * i));
  }
  c.Draw(Mask::Fill(Shape().Ellipse({x, firstY - 170}, rx * inner * 0.86, ry * inner * 0.86), c.Width(),
                    c.Height()),
         Paint::Flat(pole.Lighter(0.4)));

  // Shards of the pieces the ball has just smashed.
  const double shards[][4] = {{190, 470, 34, 20}, {250, 400, 26, -35}, {530, 430, 30, 50},
                              {585, 520, 22, 15}, {160, 600, 20, -60}, {620, 360, 18, 80},
                              {300, 330, 16, 10}};
  // Each row is centre x, centre y, size and turn in degrees. The first shard spans 190 - 34 to
  // 190 + 34 before it is turned by 20 about its centre.
  for (const auto& s : shards) {
    const Point at{s[0], s[1]};
    const Shape shard = Shape()
                            .Polygon({{at.x - s[2], at.y - s[2] * 0.35},
                                      {at.x + s[2] * 0.8, at.y - s[2] * 0.5},
                                      {at.x + s[2], at.y + s[2] * 0.3},
                                      {at.x - s[2] * 0.6, at.y + s[2] * 0.45}})
                            .Transformed(at, s[3]);
    c.Sticker(shard, kTeal.Lighter(0.1), 2.5, false);
  }

  // The ball, falling fast through the gap it broke, with its trail.
  const Point ball{x + 170, 465};
  // The trail goes down before the ball, so its round lower end lies beneath it.
  c.Draw(Mask::Fill(Shape().Capsule({ball.x, 150}, ball, 96), c.Width(), c.Height()),
         Paint::Vertical(kWhite.WithAlpha(0), kWhite.WithAlpha(0.55), 150, ball.y));
  // The two side streaks lean inward, from 70 pixels off the ball's centre line to 56.
  for (double dx : {-70.0, 70.0})
    c.Draw(
        Mask::Fill(Shape().Capsule({ball.x + dx, 290}, {ball.x + dx * 0.8, 400}, 8), c.Width(), c.Height()),
        Paint::Vertical(kWhite.WithAlpha(0), kWhite.WithAlpha(0.5), 290, 400));
  TowerBall(c, ball, 56);

  DrawGemAt(c, {120, 400}, 58, -14);
  DrawGemAt(c, {640, 560}, 46, 18);
  DrawGemAt(c, {80, 880}, 40, 8);
  DrawGemAt(c, {650, 820}, 54, -10);
  Sparkle(c, {200, 380}, 18, 0.9);
  Sparkle(c, {560, 300}, 14, 0.8);
  Sparkle(c, {690, 500}, 12, 0.7);
  Sparkle(c, {40, 660}, 12, 0.7);

  // A shade under the call to play, so its words read over the tower.
  c.Draw(Mask::Fill(Shape().RoundRect(0, H - 320, W, 320, 0), c.Width(), c.Height()),
         Paint::Vertical(Rgba::Hex(0x1B2140, 0), Rgba::Hex(0x1B2140, 0.6), H - 320, H));
  // And one under the title at the top.
  c.Draw(Mask::Fill(Shape().RoundRect(0, 0, W, 330, 0), c.Width(), c.Height()),
         Paint::Vertical(Rgba::Hex(0x141C5C, 0.45), Rgba::Hex(0x141C5C, 0), 0, 330));
}

// The tower, ball, gem and sparkle are all centred at x = 122 or less, which keeps the rest of the
// 640 pixels free for words.
void DrawHouseBanner(Canvas& c) {
  const double W = c.Width(), H = c.Height();
  c.Draw(Mask::Fill(Shape().RoundRect(0, 0, W, H, 18), c.Width(), c.Height()),
         Paint::Vertical(Rgba::Hex(0x5068F2), Rgba::Hex(0x3447C4), 0, H));
  Shape lights;
  lights.Circle({170, 20}, 30).Circle({420, 86}, 26).Circle({560, 10}, 22);
  // Multiplying by the strip's own mask keeps the lights inside its rounded corners, wherever they
  // are moved.
  c.Draw(Mask::Fill(lights, c.Width(), c.Height())
             .Times(Mask::Fill(Shape().RoundRect(0, 0, W, H, 18), c.Width(), c.Height())),
         Paint::Flat(kWhite.WithAlpha(0.08)));
  // A small tower with the ball on top, at the left end.
  const Rgba sky = Rgba::Hex(0x3F55D8);
  // Same order as the big tower: rings at y = 84, 62 and 40, the lowest first, with the top pole
  // ending at 20.
  for (int i = 2; i >= 0; --i) {
    const double y = 40 + i * 22;
    DrawRing(c, {{58, y}, 40, 11, 0.3, 7, i == 0 ? "bbbdbbbb" : (i == 1 ? "bdbbbbbd" : "bbbbbdbb"), 0.15 * i},
             sky);
    DrawPole(c, 58, 40 * 0.3 * 0.85, 11 * 0.3 * 0.85, i == 0 ? y - 20 : y - 22, y, Rgba::Hex(0xEEF2FA));
  }
  TowerBall(c, {72, 24}, 12);
  DrawGemAt(c, {122, 30}, 22, -12);
  Sparkle(c, {110, 78}, 7, 0.8);
}

}  // namespace sprite
