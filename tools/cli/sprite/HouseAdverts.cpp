#include "HouseAdverts.h"

#include <cmath>

#include "Icons.h"

namespace sprite {

namespace {

using namespace palette;

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

Point OnEllipse(Point c, double rx, double ry, double degrees) {
  const double a = degrees * kRadiansPerDegree;
  return {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
}

void AddArc(std::vector<Point>& out, Point c, double rx, double ry, double a0, double a1) {
  const int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) / 2));
  for (int i = 0; i <= steps; ++i) out.push_back(OnEllipse(c, rx, ry, a0 + (a1 - a0) * i / steps));
}

// One ring of the tower seen from above and in front: pieces of an elliptical band with a side wall
// below their front half. `kinds` gives each piece: 'b' breakable, 'd' death zone, ' ' broken away.
struct Ring {
  Point centre;
  double rx, ry, inner, wall;  // inner: the hole's share of the radii
  const char* kinds;
  double fade;  // toward the sky colour, for rings further down
};

void DrawRing(Canvas& c, const Ring& ring, const Rgba& sky) {
  const int pieces = static_cast<int>(std::string_view(ring.kinds).size());
  const double step = 360.0 / pieces, gap = 1.6;
  const Rgba teal = kTeal.Lighter(0.05), death = kDeathZone;
  for (char kind : {'b', 'd'}) {
    Shape top, side;
    for (int i = 0; i < pieces; ++i) {
      if (ring.kinds[i] != kind) continue;
      const double a0 = -90 + i * step + gap / 2, a1 = a0 + step - gap;
      std::vector<Point> face;
      AddArc(face, ring.centre, ring.rx, ring.ry, a0, a1);
      std::vector<Point> hole;
      AddArc(hole, ring.centre, ring.rx * ring.inner, ring.ry * ring.inner, a0, a1);
      face.insert(face.end(), hole.rbegin(), hole.rend());
      top.Polygon(face);
      // The wall shows where the band faces the viewer (angles 0 to 180 on screen).
      const double s0 = std::max(a0, 0.0), s1 = std::min(a1, 180.0);
      const double w0 = std::max(a0 - 360, 0.0), w1 = std::min(a1 - 360, 180.0);
      for (auto [from, to] : {std::pair{s0, s1}, std::pair{w0, w1}}) {
        if (to <= from) continue;
        std::vector<Point> wall;
        AddArc(wall, ring.centre, ring.rx, ring.ry, from, to);
        std::vector<Point> lower;
        AddArc(lower, {ring.centre.x, ring.centre.y + ring.wall}, ring.rx, ring.ry, from, to);
        wall.insert(wall.end(), lower.rbegin(), lower.rend());
        side.Polygon(wall);
      }
    }
    const Rgba base = kind == 'b' ? teal : death;
    auto faded = [&](const Rgba& colour) {
      return Rgba{colour.r + (sky.r - colour.r) * ring.fade, colour.g + (sky.g - colour.g) * ring.fade,
                  colour.b + (sky.b - colour.b) * ring.fade, 1};
    };
    const double y0 = ring.centre.y - ring.ry, y1 = ring.centre.y + ring.ry + ring.wall;
    c.Draw(Mask::Fill(side, c.Width(), c.Height()),
           Paint::Vertical(faded(base.Darker(0.25)), faded(base.Darker(0.45)), ring.centre.y, y1));
    c.Draw(Mask::Fill(top, c.Width(), c.Height()),
           Paint::Vertical(faded(base.Lighter(0.35)), faded(base), y0, ring.centre.y + ring.ry));
  }
}

// The pole between two heights, with its round cut at the lower end.
void DrawPole(Canvas& c, double x, double radius, double ry, double top, double bottom, const Rgba& colour) {
  Shape pole;
  std::vector<Point> outline;
  outline.push_back({x - radius, top});
  outline.push_back({x + radius, top});
  AddArc(outline, {x, bottom}, radius, ry, 0, 180);
  pole.Polygon(outline);
  c.Draw(Mask::Fill(pole, c.Width(), c.Height()), Paint::Flat(colour));
  Shape shine;
  shine.RoundRect(x - radius * 0.62, top, radius * 0.28, bottom - top, radius * 0.14);
  c.Draw(Mask::Fill(shine, c.Width(), c.Height()), Paint::Flat(kWhite.WithAlpha(0.28)));
}

Shape GemShape(Point at, double size) {
  const double s = size / 84;
  auto p = [&](double x, double y) { return Point{at.x + (x - 64) * s, at.y + (y - 64) * s}; };
  return Shape().Polygon({p(22, 48), p(44, 22), p(84, 22), p(106, 48), p(64, 106)});
}

void DrawGemAt(Canvas& c, Point at, double size, double degrees) {
  const Shape gem = GemShape(at, size).Transformed(at, degrees);
  c.Sticker(gem, kTeal, 2.5, false);
  const double s = size / 84;
  c.Draw(
      Mask::Fill(Shape().Star({at.x - 14 * s, at.y - 22 * s}, 8 * s, 2.2 * s, 4, 0), c.Width(), c.Height()),
      Paint::Flat(kWhite.WithAlpha(0.9)));
}

void Sparkle(Canvas& c, Point at, double size, double alpha) {
  c.Draw(Mask::Fill(Shape().Star(at, size, size * 0.22, 4, 0), c.Width(), c.Height()),
         Paint::Flat(kWhite.WithAlpha(alpha)));
}

void DrawBall(Canvas& c, Point at, double radius) {
  const Shape ball = Shape().Circle(at, radius);
  c.Sticker(ball, kOrange.Lighter(0.05), radius * 0.08);
  c.Shine(ball, Shape().Ellipse({at.x - radius * 0.25, at.y - radius * 0.45}, radius * 0.6, radius * 0.35),
          0.4);
}

}  // namespace

void DrawHouseAdvert(Canvas& c) {
  const double W = c.Width(), H = c.Height();
  const Rgba skyTop = Rgba::Hex(0x2A3BB0), skyMiddle = Rgba::Hex(0x6B5BE6), skyBottom = Rgba::Hex(0xFF9EB8);
  c.Draw(Mask::Fill(Shape().RoundRect(0, 0, W, H * 0.5, 0), c.Width(), c.Height()),
         Paint::Vertical(skyTop, skyMiddle, 0, H * 0.5));
  c.Draw(Mask::Fill(Shape().RoundRect(0, H * 0.5, W, H * 0.5, 0), c.Width(), c.Height()),
         Paint::Vertical(skyMiddle, skyBottom, H * 0.5, H));

  // Rays from behind the top of the tower, and soft lights in the sky.
  const Point burst{W * 0.5, H * 0.42};
  Shape rays;
  for (int i = 0; i < 12; ++i) {
    const double a = i * 30 + 8;
    rays.Polygon({burst, OnEllipse(burst, 1400, 1400, a), OnEllipse(burst, 1400, 1400, a + 13)});
  }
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
  for (int i = rings - 1; i >= 0; --i) {
    const double y = firstY + i * spacing;
    const Rgba& sky = y < H * 0.5 ? skyMiddle : skyBottom;
    DrawRing(c, {{x, y}, rx, ry, inner, wall, patterns[i], 0.12 * i}, sky);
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
  c.Draw(Mask::Fill(Shape().Capsule({ball.x, 150}, ball, 96), c.Width(), c.Height()),
         Paint::Vertical(kWhite.WithAlpha(0), kWhite.WithAlpha(0.55), 150, ball.y));
  for (double dx : {-70.0, 70.0})
    c.Draw(
        Mask::Fill(Shape().Capsule({ball.x + dx, 290}, {ball.x + dx * 0.8, 400}, 8), c.Width(), c.Height()),
        Paint::Vertical(kWhite.WithAlpha(0), kWhite.WithAlpha(0.5), 290, 400));
  DrawBall(c, ball, 56);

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

void DrawHouseBanner(Canvas& c) {
  const double W = c.Width(), H = c.Height();
  c.Draw(Mask::Fill(Shape().RoundRect(0, 0, W, H, 18), c.Width(), c.Height()),
         Paint::Vertical(Rgba::Hex(0x5068F2), Rgba::Hex(0x3447C4), 0, H));
  Shape lights;
  lights.Circle({170, 20}, 30).Circle({420, 86}, 26).Circle({560, 10}, 22);
  c.Draw(Mask::Fill(lights, c.Width(), c.Height())
             .Times(Mask::Fill(Shape().RoundRect(0, 0, W, H, 18), c.Width(), c.Height())),
         Paint::Flat(kWhite.WithAlpha(0.08)));
  // A small tower with the ball on top, at the left end.
  const Rgba sky = Rgba::Hex(0x3F55D8);
  for (int i = 2; i >= 0; --i) {
    const double y = 40 + i * 22;
    DrawRing(c, {{58, y}, 40, 11, 0.3, 7, i == 0 ? "bbbdbbbb" : (i == 1 ? "bdbbbbbd" : "bbbbbdbb"), 0.15 * i},
             sky);
    DrawPole(c, 58, 40 * 0.3 * 0.85, 11 * 0.3 * 0.85, i == 0 ? y - 20 : y - 22, y, Rgba::Hex(0xEEF2FA));
  }
  DrawBall(c, {72, 24}, 12);
  DrawGemAt(c, {122, 30}, 22, -12);
  Sparkle(c, {110, 78}, 7, 0.8);
}

}  // namespace sprite
