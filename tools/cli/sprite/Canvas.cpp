/*
 * Turns outlines into coverage masks and blends coloured masks into a picture. Shape's builders
 * append closed contours in pixel coordinates, Mask::Fill rasterises them, and the mask operations
 * return new masks, leaving their source unchanged. Canvas::Draw lays a Paint through a mask over
 * what is already there, so the order of calls decides what covers what. Colours stay
 * premultiplied inside the canvas until Pixels converts them to straight 8-bit values, the form
 * EncodePng expects.
 */
#include "Canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace sprite {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSubRows = 16;

double Clamp01(double v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Enough segments that the flattened curve strays less than a tenth of a pixel from the true one.
int SegmentsFor(double radius, double degrees) {
  // A chord spanning angle s strays r * (1 - cos(s / 2)) from its arc; setting that to 0.1 gives
  // the step. Radius 50 allows about 0.1265 radians, so a full circle takes 50 segments. The floor
  // on the radius keeps 0 from dividing by zero.
  const double step = 2 * std::acos(std::max(-1.0, 1 - 0.1 / std::max(radius, 0.1)));
  return std::max(2, static_cast<int>(std::ceil(degrees * kPi / 180 / std::max(step, 1e-3))));
}

// Appends n + 1 points, both ends included. Callers chain arcs into one outline, and the straight
// sides between arcs come from joining neighbouring points.
void AddArcPoints(std::vector<Point>& out, Point c, double rx, double ry, double a0, double a1) {
  const int n = SegmentsFor(std::max(rx, ry), std::abs(a1 - a0));
  for (int i = 0; i <= n; ++i) {
    const double a = (a0 + (a1 - a0) * i / n) * kPi / 180;
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
}

}  // namespace

// Reads 0xRRGGBB, so 0x1B2140 gives red 27 / 255; alpha comes only from the second argument.
Rgba Rgba::Hex(unsigned rgb, double alpha) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba Rgba::Lighter(double amount) const {
  return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
}

Rgba Rgba::Darker(double amount) const {
  return {r * (1 - amount), g * (1 - amount), b * (1 - amount), a};
}

// ---- Shapes ----------------------------------------------------------------------------------------

Shape& Shape::Polygon(const std::vector<Point>& points) {
  contours.push_back(points);
  return *this;
}

Shape& Shape::Ellipse(Point c, double rx, double ry, bool hole) {
  std::vector<Point> points;
  AddArcPoints(points, c, rx, ry, 0, 360);
  // A full turn ends on its starting point; drop the duplicate, since Fill joins the last point to
  // the first itself.
  points.pop_back();
  // Reversing the order flips the sign of the winding, so inside an outline built the usual way
  // the sum is 0 and Fill leaves the area empty.
  if (hole) std::reverse(points.begin(), points.end());
  contours.push_back(std::move(points));
  return *this;
}

Shape& Shape::Circle(Point c, double radius, bool hole) {
  return Ellipse(c, radius, radius, hole);
}

Shape& Shape::RoundRect(double x, double y, double w, double h, double radius, bool hole) {
  // Corner arcs larger than half a side would cross: a 96 by 54 box asked for radius 40 gets 27.
  radius = std::min({radius, w / 2, h / 2});
  std::vector<Point> points;
  AddArcPoints(points, {x + w - radius, y + radius}, radius, radius, -90, 0);
  AddArcPoints(points, {x + w - radius, y + h - radius}, radius, radius, 0, 90);
  AddArcPoints(points, {x + radius, y + h - radius}, radius, radius, 90, 180);
  AddArcPoints(points, {x + radius, y + radius}, radius, radius, 180, 270);
  if (hole) std::reverse(points.begin(), points.end());
  contours.push_back(std::move(points));
  return *this;
}

Shape& Shape::Arc(Point c, double inner, double outer, double a0, double a1) {
  std::vector<Point> points;
  AddArcPoints(points, c, outer, outer, a0, a1);
  std::vector<Point> back;
  AddArcPoints(back, c, inner, inner, a0, a1);
  // Out along the outer edge and back along the inner one, so a single contour encloses the band.
  points.insert(points.end(), back.rbegin(), back.rend());
  contours.push_back(std::move(points));
  return *this;
}

Shape& Shape::Capsule(Point a, Point b, double width) {
  const double angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
  const double r = width / 2;
  std::vector<Point> points;
  // The half circles face away from each other, and the joins between them form the long sides.
  // With a equal to b, the angle is 0 and the result is a circle.
  AddArcPoints(points, b, r, r, angle - 90, angle + 90);
  AddArcPoints(points, a, r, r, angle + 90, angle + 270);
  contours.push_back(std::move(points));
  return *this;
}

Shape& Shape::Star(Point c, double outer, double inner, int count, double rotation) {
  std::vector<Point> points;
  for (int i = 0; i < count * 2; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    // Tips and notches alternate every 180 / count degrees: a count of 4 puts a notch 45 degrees
    // after each tip.
    const double a = (rotation - 90 + 180.0 * i / count) * kPi / 180;
    points.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  contours.push_back(std::move(points));
  return *this;
}

Shape Shape::Transformed(Point pivot, double degrees, double scale, Point offset) const {
  const double a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  Shape out;
  for (const auto& contour : contours) {
    std::vector<Point> moved;
    moved.reserve(contour.size());
    for (const Point& p : contour) {
      // The offset is added last, so it is neither scaled nor turned. Point order is kept, so
      // holes stay holes.
      const double dx = (p.x - pivot.x) * scale, dy = (p.y - pivot.y) * scale;
      moved.push_back({pivot.x + dx * cs - dy * sn + offset.x, pivot.y + dx * sn + dy * cs + offset.y});
    }
    out.contours.push_back(std::move(moved));
  }
  return out;
}

// ---- Masks -----------------------------------------------------------------------------------------

Mask Mask::Fill(const Shape& shape, int width, int height) {
  Mask mask(width, height);
  struct Crossing {
    double x;
    int winding;
  };
  std::vector<Crossing> crossings;
  for (int row = 0; row < height * kSubRows; ++row) {
    const double y = (row + 0.5) / kSubRows;
    crossings.clear();
    for (const auto& contour : shape.Contours()) {
      const size_t n = contour.size();
      for (size_t i = 0; i < n; ++i) {
        const Point& a = contour[i];
        const Point& b = contour[(i + 1) % n];
        // A horizontal edge has no single crossing with a sample line, and would divide by zero
        // below.
        if (a.y == b.y) continue;
        const bool down = b.y > a.y;
        const double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
        // The half-open range counts a corner once where the outline passes through it; counting
        // both edges would upset the winding for the rest of the row.
        if (y < y0 || y >= y1) continue;
        const double t = (y - a.y) / (b.y - a.y);
        crossings.push_back({a.x + (b.x - a.x) * t, down ? 1 : -1});
      }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    int winding = 0;
    const int pixelRow = row / kSubRows;
    // Each span runs from one crossing to the next. Closed contours bring the winding back to 0 at
    // the last crossing, so no span starts there.
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].winding;
      if (winding == 0) continue;
      const double x0 = std::max(0.0, crossings[i].x), x1 = std::min<double>(width, crossings[i + 1].x);
      if (x1 <= x0) continue;
      for (int px = static_cast<int>(std::floor(x0)); px < static_cast<int>(std::ceil(x1)) && px < width;
           ++px) {
        // A span from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half of pixel 4, each
        // weighted by one sub-row's share of the height.
        const double overlap = std::min<double>(x1, px + 1) - std::max<double>(x0, px);
        if (overlap > 0) mask.Ref(px, pixelRow) += overlap / kSubRows;
      }
    }
  }
  // Rounding in the sums could leave a value slightly above 1, which would make 1 - a negative in
  // Draw.
  for (double& v : mask.value) v = Clamp01(v);
  return mask;
}

// Takes the strongest weighted neighbour rather than a sum, so coverage stays within 1. With
// radius 1 the weight is 1 at the centre and 0.5 at distance 1. Cost grows with the square of the
// radius: 4.5 visits 13 by 13 pixels for each output pixel.
Mask Mask::Dilated(double radius) const {
  Mask out(w, h);
  const int reach = static_cast<int>(std::ceil(radius + 1));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double best = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          // A disc with a soft rim, so the grown edge stays anti-aliased.
          const double weight = Clamp01(radius + 0.5 - std::sqrt(static_cast<double>(dx * dx + dy * dy)));
          if (weight <= 0) continue;
          best = std::max(best, At(x + dx, y + dy) * weight);
        }
      }
      out.Ref(x, y) = best;
    }
  }
  return out;
}

// Three rounds of box averages along rows, then columns, come close to a Gaussian. Each line is
// copied first because results are written back into the same mask.
Mask Mask::Blurred(int radius) const {
  Mask out = *this;
  std::vector<double> line;
  for (int pass = 0; pass < 3; ++pass) {
    for (int axis = 0; axis < 2; ++axis) {
      const int length = axis == 0 ? w : h, lines = axis == 0 ? h : w;
      line.resize(static_cast<size_t>(length));
      for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i) line[i] = axis == 0 ? out.At(i, l) : out.At(l, i);
        for (int i = 0; i < length; ++i) {
          double sum = 0;
          for (int k = -radius; k <= radius; ++k) {
            const int j = i + k;
            // Samples outside the mask count as 0 while the divisor stays the same, so coverage
            // fades towards the borders.
            if (j >= 0 && j < length) sum += line[j];
          }
          (axis == 0 ? out.Ref(i, l) : out.Ref(l, i)) = sum / (2 * radius + 1);
        }
      }
    }
  }
  return out;
}

// Positive values move right and down; what leaves the mask is lost, and the uncovered side
// becomes 0.
Mask Mask::Offset(int dx, int dy) const {
  Mask out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Ref(x, y) = At(x - dx, y - dy);
  return out;
}

Mask Mask::Times(const Mask& other) const {
  Mask out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Ref(x, y) = At(x, y) * other.At(x, y);
  return out;
}

Mask Mask::Minus(const Mask& other) const {
  Mask out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Ref(x, y) = At(x, y) * (1 - other.At(x, y));
  return out;
}

// ---- Painting --------------------------------------------------------------------------------------

Rgba Paint::At(double y) const {
  // Rows outside the band keep the nearest end colour, and an empty or reversed band gives `top`
  // instead of dividing by zero.
  const double t = y1 > y0 ? Clamp01((y - y0) / (y1 - y0)) : 0;
  return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
          top.a + (bottom.a - top.a) * t};
}

Canvas::Canvas(int width, int height)
    : w(width), h(height), rgba(static_cast<size_t>(width) * height * 4, 0) {}

// The new layer takes coverage times paint alpha, and what lies below keeps the rest. Opaque white
// at half coverage over opaque black gives 0.5 in each colour and alpha 0.5 + 1 * 0.5 = 1.
void Canvas::Draw(const Mask& mask, const Paint& paint) {
  for (int y = 0; y < h; ++y) {
    const Rgba c = paint.At(y + 0.5);
    for (int x = 0; x < w; ++x) {
      const double a = mask.At(x, y) * c.a;
      if (a <= 0) continue;
      double* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r * a + p[0] * (1 - a);
      p[1] = c.g * a + p[1] * (1 - a);
      p[2] = c.b * a + p[2] * (1 - a);
      p[3] = a + p[3] * (1 - a);
    }
  }
}

void Canvas::Sticker(const Shape& shape, const Rgba& colour, double outline, bool shadow) {
  const Mask body = Mask::Fill(shape, w, h);
  const Mask rim = outline > 0 ? body.Dilated(outline) : body;
  // Layers go back to front. The rim is a filled silhouette, not a ring, so the body must come
  // after it, leaving only the grown edge visible as outline.
  if (shadow) Draw(rim.Dilated(1).Blurred(2).Offset(0, 4), Paint::Flat(Rgba::Hex(0x1B2140, 0.28)));
  if (outline > 0) Draw(rim, Paint::Flat(colour.Darker(0.42)));
  // The body's bounds set where its gradient runs: light at the top, the colour itself below.
  double top = h, bottom = 0;
  for (const auto& contour : shape.Contours())
    for (const Point& p : contour) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  Draw(body, Paint::Vertical(colour.Lighter(0.28), colour.Darker(0.06), top, bottom));
}

void Canvas::Shine(const Shape& shape, const Shape& area, double alpha) {
  Draw(Mask::Fill(shape, w, h).Times(Mask::Fill(area, w, h)), Paint::Flat(Rgba::Hex(0xFFFFFF, alpha)));
}

std::vector<uint8_t> Canvas::Pixels() const {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    // Dividing by alpha undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5, stored as
    // 128. The test for a zero alpha byte also prevents a division by zero.
    const double a = rgba[i + 3];
    auto channel = [](double v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
    out[i + 3] = channel(a);
    // Fully transparent pixels stay black, so the bytes do not depend on what was under them.
    for (int k = 0; k < 3; ++k) out[i + k] = out[i + 3] == 0 ? 0 : channel(rgba[i + k] / a);
  }
  return out;
}

std::string EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
  std::string bytes;
  // This is a global of stb_image_write, so the level stays at 9 for later PNG writes in the same
  // process.
  stbi_write_png_compression_level = 9;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &bytes, width, height, 4, rgba.data(), width * 4);
  return bytes;
}

}  // namespace sprite
