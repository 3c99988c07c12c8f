/*
 * Builds pieces of a tower picture as polygons and paints them straight onto the canvas. Curved
 * outlines come from points on an ellipse, joined by straight segments; shapes are then filled
 * into masks of the canvas's size and coloured flat or with a vertical gradient. Nothing is kept
 * between calls, so the caller sets the depth: what is drawn later covers what is already there,
 * and lower rings must go first.
 */
#include "TowerArt.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Icons.h"

namespace sprite {

using namespace palette;

namespace {
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

}  // namespace

// The angle is the ellipse's parameter, not the angle seen on screen: with rx 128 and ry 32, 45
// degrees gives about (90.5, 22.6) from the centre, which looks like 14 degrees. Ellipses of the
// same proportions therefore line up at equal angles.
Point OnEllipse(Point c, double rx, double ry, double degrees) {
  const double a = degrees * kRadiansPerDegree;
  return {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
}

void AddArc(std::vector<Point>& out, Point c, double rx, double ry, double a0, double a1) {
  // About one segment for two degrees, and at least four so short arcs still bend: 28.4 degrees
  // gives 14 segments and 15 points.
  const int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) / 2));
  for (int i = 0; i <= steps; ++i) out.push_back(OnEllipse(c, rx, ry, a0 + (a1 - a0) * i / steps));
}

void DrawRing(Canvas& c, const Ring& ring, const Rgba& sky) {
  const int pieces = static_cast<int>(std::string_view(ring.kinds).size());
  const double step = 360.0 / pieces, gap = 1.6;
  const Rgba teal = kTeal.Lighter(0.05), death = kDeathZone;
  // One pass for each kind gathers its pieces into two shapes, so they share one gradient across
  // the ring.
  for (char kind : {'b', 'd'}) {
    Shape top, side;
    for (int i = 0; i < pieces; ++i) {
      if (ring.kinds[i] != kind) continue;
      // Piece 0 starts at the back and the rest follow clockwise, half the gap cut from each end:
      // with 12 pieces, piece 0 spans -89.2 to -60.8.
      const double a0 = -90 + i * step + gap / 2, a1 = a0 + step - gap;
      std::vector<Point> face;
      AddArc(face, ring.centre, ring.rx, ring.ry, a0, a1);
      std::vector<Point> hole;
      AddArc(hole, ring.centre, ring.rx * ring.inner, ring.ry * ring.inner, a0, a1);
      // The inner arc is added backwards so the outline goes round the band without crossing
      // itself.
      face.insert(face.end(), hole.rbegin(), hole.rend());
      top.Polygon(face);
      // The wall shows where the band faces the viewer (angles 0 to 180 on screen).
      const double s0 = std::max(a0, 0.0), s1 = std::min(a1, 180.0);
      const double w0 = std::max(a0 - 360, 0.0), w1 = std::min(a1 - 360, 180.0);
      for (auto [from, to] : {std::pair{s0, s1}, std::pair{w0, w1}}) {
        // Pieces wholly in the back half have an empty range here and get no wall.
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
      // Fading mixes the colour toward the sky and keeps alpha at 1, so a faded ring still hides
      // what lies behind it.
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
  // The arc runs from the right side through the lowest point to the left, continuing the outline
  // from the top right corner.
  AddArc(outline, {x, bottom}, radius, ry, 0, 180);
  pole.Polygon(outline);
  c.Draw(Mask::Fill(pole, c.Width(), c.Height()), Paint::Flat(colour));
  Shape shine;
  shine.RoundRect(x - radius * 0.62, top, radius * 0.28, bottom - top, radius * 0.14);
  c.Draw(Mask::Fill(shine, c.Width(), c.Height()), Paint::Flat(kWhite.WithAlpha(0.28)));
}

Shape GemShape(Point at, double size) {
  // The outline is laid out on a grid centred on 64 and spans 84 units both ways, so `size` is the
  // gem's full width and height.
  const double s = size / 84;
  auto p = [&](double x, double y) { return Point{at.x + (x - 64) * s, at.y + (y - 64) * s}; };
  return Shape().Polygon({p(22, 48), p(44, 22), p(84, 22), p(106, 48), p(64, 106)});
}

void DrawGemAt(Canvas& c, Point at, double size, double degrees) {
  const Shape gem = GemShape(at, size).Transformed(at, degrees);
  c.Sticker(gem, kTeal, 2.5, false);
  const double s = size / 84;
  // The glint is placed from `at` without the gem's turn, so it stays up and to the left at any
  // angle.
  c.Draw(
      Mask::Fill(Shape().Star({at.x - 14 * s, at.y - 22 * s}, 8 * s, 2.2 * s, 4, 0), c.Width(), c.Height()),
      Paint::Flat(kWhite.WithAlpha(0.9)));
}

void Sparkle(Canvas& c, Point at, double size, double alpha) {
  c.Draw(Mask::Fill(Shape().Star(at, size, size * 0.22, 4, 0), c.Width(), c.Height()),
         Paint::Flat(kWhite.WithAlpha(alpha)));
}

void DrawSky(Canvas& c, const Rgba& top, const Rgba& middle, const Rgba& bottom, double split) {
  const double W = c.Width(), H = c.Height();
  c.Draw(Mask::Fill(Shape().RoundRect(0, 0, W, H * split, 0), c.Width(), c.Height()),
         Paint::Vertical(top, middle, 0, H * split));
  // Both parts have the middle colour where they meet, so no step shows: at height 640 and split
  // 0.55 that is y 352.
  c.Draw(Mask::Fill(Shape().RoundRect(0, H * split, W, H * (1 - split), 0), c.Width(), c.Height()),
         Paint::Vertical(middle, bottom, H * split, H));
}

Shape Rays(Point burst, int count, double reach, double width, double offset) {
  Shape rays;
  for (int i = 0; i < count; ++i) {
    // Wedges start at equal steps: 16 of them 9 degrees wide start 22.5 apart, leaving 13.5
    // degrees clear between.
    const double a = i * (360.0 / count) + offset;
    rays.Polygon({burst, OnEllipse(burst, reach, reach, a), OnEllipse(burst, reach, reach, a + width)});
  }
  return rays;
}

void TowerBall(Canvas& c, Point at, double radius) {
  const Shape ball = Shape().Circle(at, radius);
  c.Sticker(ball, kOrange.Lighter(0.05), radius * 0.08);
  c.Shine(ball, Shape().Ellipse({at.x - radius * 0.25, at.y - radius * 0.45}, radius * 0.6, radius * 0.35),
          0.4);
}

}  // namespace sprite
