// Canvas: the vector drawing the sprite tool paints icons with. Shapes are closed outlines (curves
// flattened finely), filled with exact anti-aliasing: coverage is summed over 16 sub-rows per pixel,
// each span's ends counted to the fraction of a pixel. Layers composite in premultiplied floats, so
// the same recipe gives the same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sprite {

struct Point {
  double x = 0, y = 0;  // pixels, y down
};

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
  static Rgba Hex(unsigned rgb, double alpha = 1);
  Rgba Lighter(double amount) const;  // toward white
  Rgba Darker(double amount) const;   // toward black
  Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// A set of closed outlines, filled by the non-zero rule (holes wind the other way).
class Shape {
 public:
  Shape& Polygon(const std::vector<Point>& points);
  Shape& Circle(Point centre, double radius, bool hole = false);
  Shape& Ellipse(Point centre, double rx, double ry, bool hole = false);
  Shape& RoundRect(double x, double y, double w, double h, double radius, bool hole = false);
  // A ring sector between radii, from angle a0 to a1 (degrees, clockwise from +x on screen).
  Shape& Arc(Point centre, double inner, double outer, double a0, double a1);
  // A bar of width `width` from a to b with round ends.
  Shape& Capsule(Point a, Point b, double width);
  // A star with `points` tips, the first pointing `rotation` degrees clockwise from straight up.
  Shape& Star(Point centre, double outer, double inner, int points, double rotation);
  // Every outline moved, turned about `pivot` by `degrees`, or scaled about it.
  Shape Transformed(Point pivot, double degrees, double scale = 1, Point offset = {}) const;

  const std::vector<std::vector<Point>>& Contours() const { return contours; }

 private:
  std::vector<std::vector<Point>> contours;
};

// Coverage 0..1 per pixel.
class Mask {
 public:
  Mask(int width, int height) : w(width), h(height), value(static_cast<size_t>(width) * height, 0) {}
  static Mask Fill(const Shape& shape, int width, int height);
  int Width() const { return w; }
  int Height() const { return h; }
  double At(int x, int y) const {
    return x < 0 || y < 0 || x >= w || y >= h ? 0 : value[static_cast<size_t>(y) * w + x];
  }
  double& Ref(int x, int y) { return value[static_cast<size_t>(y) * w + x]; }
  // Grown by `radius` pixels (an outline around the shape), softened by a blur, moved, intersected.
  Mask Dilated(double radius) const;
  Mask Blurred(int radius) const;
  Mask Offset(int dx, int dy) const;
  Mask Times(const Mask& other) const;
  Mask Minus(const Mask& other) const;

 private:
  int w, h;
  std::vector<double> value;
};

// A vertical gradient between two colours over a band of rows (a flat colour when both are equal).
struct Paint {
  Rgba top, bottom;
  double y0 = 0, y1 = 1;
  static Paint Flat(const Rgba& c) { return {c, c, 0, 1}; }
  static Paint Vertical(const Rgba& top, const Rgba& bottom, double y0, double y1) {
    return {top, bottom, y0, y1};
  }
  Rgba At(double y) const;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return w; }
  int Height() const { return h; }
  void Draw(const Mask& mask, const Paint& paint);
  // The usual look of the game's icons: a soft shadow below, a darker outline, the gradient body.
  void Sticker(const Shape& shape, const Rgba& colour, double outline = 4.5, bool shadow = true);
  // A soft white shine over the upper part of a shape.
  void Shine(const Shape& shape, const Shape& area, double alpha = 0.35);
  // Straight (not premultiplied) RGBA8, top row first.
  std::vector<uint8_t> Pixels() const;

 private:
  int w, h;
  std::vector<double> rgba;  // premultiplied
};

// The picture as PNG bytes (the same bytes for the same pixels).
std::string EncodePng(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace sprite
