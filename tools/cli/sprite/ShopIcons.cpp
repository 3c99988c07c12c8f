#include "ShopIcons.h"

#include <cmath>
#include <vector>

#include "Icons.h"

namespace sprite {

namespace {

using namespace palette;

constexpr double kHalfTurn = 3.14159265358979323846;

// A quadratic curve from a to b bent toward c, without its first point.
void Curve(std::vector<Point>& points, Point a, Point c, Point b, int steps = 12) {
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    points.push_back(
        {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
  }
}

// A flame standing on a round base of `radius` at `base`, its tip leaning a little to the left.
Shape FlameShape(Point base, double radius, double height) {
  std::vector<Point> points;
  for (int i = 0; i <= 18; ++i) {
    const double a = kHalfTurn * i / 18;  // the round bottom, right to left (y grows downward)
    points.push_back({base.x + radius * std::cos(a), base.y + radius * std::sin(a)});
  }
  const Point left{base.x - radius, base.y};
  const Point tip{base.x - radius * 0.15, base.y - height};
  const Point right{base.x + radius, base.y};
  // Up the left side with a small lick of flame, then down the right.
  const Point lick{base.x - radius * 0.55, base.y - height * 0.55};
  Curve(points, left, {base.x - radius * 1.1, base.y - height * 0.35}, lick);
  Curve(points, lick, {base.x - radius * 0.2, base.y - height * 0.45}, tip);
  Curve(points, tip, {base.x + radius * 1.15, base.y - height * 0.45}, right);
  points.pop_back();  // the last point is the first
  return Shape().Polygon(points);
}

}  // namespace

void DrawBall(Canvas& c) {
  const Point centre{64, 62};
  const Shape ball = Shape().Circle(centre, 50);
  c.Sticker(ball, kBlue);
  const Mask inside = Mask::Fill(Shape().Circle(centre, 48), 128, 128);
  const Shape band = Shape().Ellipse(centre, 64, 15).Transformed(centre, -28);
  c.Draw(Mask::Fill(band, 128, 128).Times(inside), Paint::Flat(kWhite.WithAlpha(0.95)));
  const Shape stripe = Shape().Ellipse({centre.x, centre.y + 32}, 64, 7).Transformed(centre, -28);
  c.Draw(Mask::Fill(stripe, 128, 128).Times(inside), Paint::Flat(kGold.WithAlpha(0.95)));
  c.Shine(ball, Shape().Ellipse({52, 34}, 30, 16), 0.4);
}

void DrawFlame(Canvas& c) {
  const Shape outer = FlameShape({64, 82}, 34, 72);
  c.Sticker(outer, kOrange);
  const Shape inner = FlameShape({64, 88}, 19, 42);
  c.Draw(Mask::Fill(inner, 128, 128), Paint::Vertical(kWhite.Lighter(0), kGold, 50, 104));
  c.Shine(outer, Shape().Ellipse({52, 46}, 18, 24), 0.25);
}

}  // namespace sprite
