/*
 * Draws the effects' particle and trail images and the paint splats, and hands each back as PNG
 * bytes. The particle shapes are white on a clear canvas, so only their alpha carries the picture
 * and a tint can give any colour. They pass through WhitePng at the end, which the coloured splat
 * skips. The splat takes its randomness from one running state, so the same arguments give the
 * same image, and moving a single draw changes what follows it.
 */
#include "EffectSprites.h"

#include <cmath>
#include <cstdint>

#include "../sprite/Canvas.h"
#include "SphereTexture.h"

namespace heroart {

namespace {

using sprite::Canvas;
using sprite::Mask;
using sprite::Paint;
using sprite::Point;
using sprite::Rgba;
using sprite::Shape;

constexpr int kSize = 64;

const Rgba kWhite = Rgba::Hex(0xFFFFFF);

// The pixels of a white sprite, with the colour of fully clear pixels kept white, so filtering at the
// edges never pulls in black.
std::string WhitePng(const Canvas& c) {
  // The loop steps four bytes a pixel, and the fourth is the alpha. Pixels with even a little
  // alpha keep the colour the canvas gave them.
  std::vector<uint8_t> pixels = c.Pixels();
  for (size_t i = 0; i < pixels.size(); i += 4)
    if (pixels[i + 3] == 0) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
  return sprite::EncodePng(pixels, c.Width(), c.Height());
}

void Fill(Canvas& c, const Shape& s, double alpha = 1) {
  c.Draw(Mask::Fill(s, c.Width(), c.Height()), Paint::Flat(kWhite.WithAlpha(alpha)));
}

// The shape with a soft glow round it.
void Glowing(Canvas& c, const Shape& s, int blur, double glow) {
  // The body is drawn after its glow, so the glow shows only outside the edge. Dilating by 2
  // before the blur keeps the glow from thinning out right at the outline.
  const Mask body = Mask::Fill(s, c.Width(), c.Height());
  c.Draw(body.Dilated(2).Blurred(blur), Paint::Flat(kWhite.WithAlpha(glow)));
  c.Draw(body, Paint::Flat(kWhite));
}

std::string Star() {
  Canvas c(kSize, kSize);
  Glowing(c, Shape().Star({32, 33}, 24, 10, 5, 0), 3, 0.6);
  return WhitePng(c);
}

std::string Heart() {
  Canvas c(kSize, kSize);
  std::vector<Point> outline;
  for (int i = 0; i < 160; ++i) {
    const double t = 2 * kPi * i / 160;
    // The heart curve has y pointing up while the image has it pointing down, so y is subtracted.
    // At t = 0, y is 13 - 5 - 2 - 1 = 5, which puts the notch at row 22.5; at half way y is -17
    // and the tip lands at row 55.5. x runs from 8 to 56.
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back({32 + x * 1.5, 30 - y * 1.5});
  }
  Glowing(c, Shape().Polygon(outline), 2, 0.45);
  return WhitePng(c);
}

std::string Snowflake() {
  Canvas c(kSize, kSize);
  Shape flake;
  const Point centre{32, 32};
  for (int arm = 0; arm < 6; ++arm) {
    const double a = arm * kPi / 3;
    // A point at distance `r` from the centre, turned by `turn` away from this arm.
    auto at = [&](double r, double turn) {
      return Point{centre.x + r * std::cos(a + turn), centre.y + r * std::sin(a + turn)};
    };
    flake.Capsule(centre, at(26, 0), 4);
    for (double r : {12.0, 19.0}) {
      const Point base = at(r, 0);
      // The inner pair of twigs, at 12, is 8 long and the outer pair, at 19, is 6, so the arm
      // tapers outwards. Each twig leaves the arm at 60 degrees.
      const double len = r < 15 ? 8 : 6;
      for (double side : {-1.0, 1.0})
        flake.Capsule(
            base, {base.x + len * std::cos(a + side * kPi / 3), base.y + len * std::sin(a + side * kPi / 3)},
            3);
    }
  }
  flake.Circle(centre, 5);
  Glowing(c, flake, 2, 0.4);
  return WhitePng(c);
}

std::string SmokeRing() {
  Canvas c(kSize, kSize);
  const Mask ring = Mask::Fill(Shape().Circle({32, 32}, 26).Circle({32, 32}, 14, true), kSize, kSize);
  c.Draw(ring.Blurred(2), Paint::Flat(kWhite));
  return WhitePng(c);
}

std::string Bubble() {
  Canvas c(kSize, kSize);
  // Layers from back to front: a faint filling, a strong rim, then two highlights. The filling
  // stays at 0.2 so that what lies behind the bubble shows through.
  c.Draw(Mask::Fill(Shape().Circle({32, 32}, 27), kSize, kSize), Paint::Flat(kWhite.WithAlpha(0.2)));
  c.Draw(Mask::Fill(Shape().Circle({32, 32}, 29).Circle({32, 32}, 23.5, true), kSize, kSize).Blurred(1),
         Paint::Flat(kWhite.WithAlpha(0.9)));
  Fill(c, Shape().Ellipse({22, 20}, 7, 4.5).Transformed({22, 20}, -35), 0.95);
  Fill(c, Shape().Circle({41, 44}, 2.5), 0.6);
  return WhitePng(c);
}

std::string Bolt() {
  Canvas c(kSize, kSize);
  const Shape bolt = Shape().Polygon({{36, 3}, {18, 34}, {30, 34}, {22, 61}, {46, 26}, {33, 26}, {42, 3}});
  Glowing(c, bolt, 3, 0.7);
  return WhitePng(c);
}

std::string Puff() {
  Canvas c(kSize, kSize);
  c.Draw(Mask::Fill(Shape().Circle({32, 32}, 20), kSize, kSize).Blurred(5), Paint::Flat(kWhite));
  return WhitePng(c);
}

std::string Glow() {
  Canvas c(kSize, kSize);
  // The wide halo goes down first and the small full-strength core on top of it.
  c.Draw(Mask::Fill(Shape().Circle({32, 32}, 22), kSize, kSize).Blurred(6),
         Paint::Flat(kWhite.WithAlpha(0.7)));
  c.Draw(Mask::Fill(Shape().Circle({32, 32}, 7), kSize, kSize).Blurred(2), Paint::Flat(kWhite));
  return WhitePng(c);
}

// A four-pointed glint with a bright core.
std::string Spark() {
  Canvas c(kSize, kSize);
  c.Draw(Mask::Fill(Shape().Circle({32, 32}, 12), kSize, kSize).Blurred(4),
         Paint::Flat(kWhite.WithAlpha(0.6)));
  Fill(c, Shape().Star({32, 32}, 29, 4.5, 4, 0));
  Fill(c, Shape().Star({32, 32}, 15, 3, 4, 45), 0.8);
  return WhitePng(c);
}

// The trails' texture: across the ribbon (v) a soft edge on both sides and a bright middle.
std::string TrailStrip() {
  // The rectangles run from -4 to 20 on a canvas 16 wide, so no side edge falls inside the image
  // and the softness is across the ribbon only. Both are centred on row 32: 10 to 54 for the soft
  // band, 26 to 38 for the bright one.
  Canvas c(16, kSize);
  c.Draw(Mask::Fill(Shape().RoundRect(-4, 10, 24, 44, 0), 16, kSize).Blurred(4),
         Paint::Flat(kWhite.WithAlpha(0.75)));
  c.Draw(Mask::Fill(Shape().RoundRect(-4, 26, 24, 12, 0), 16, kSize).Blurred(2), Paint::Flat(kWhite));
  return WhitePng(c);
}

// Steps a linear congruential generator that wraps at 32 bits. The low 8 bits are dropped because
// they repeat after very few steps.
uint32_t Next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A number from 0 to 1, both ends included, in 65536 steps.
double Unit(uint32_t& state) {
  return static_cast<double>(Next(state) & 0xffff) / 65535.0;
}

}  // namespace

// The names become file names and are what emitters and materials refer to, so a renamed sprite
// has to be renamed there too.
std::vector<EffectSprite> DrawEffectSprites() {
  return {{"Star", Star()},           {"Heart", Heart()},
          {"Snowflake", Snowflake()}, {"SmokeRing", SmokeRing()},
          {"Bubble", Bubble()},       {"Bolt", Bolt()},
          {"Puff", Puff()},           {"Glow", Glow()},
          {"Spark", Spark()},         {"TrailStrip", TrailStrip()}};
}

std::string DrawSplat(unsigned seed, unsigned color, unsigned dropColor, int size) {
  uint32_t state = seed * 2654435761u + 12345u;
  // The measures below are for an image 128 pixels wide; `s` scales them to `size`.
  const double s = size / 128.0;
  Canvas c(size, size);
  const Point centre{64 * s, 64 * s};
  // The blob: a circle whose radius wobbles with a few harmonics, and lobes pushed out at random.
  double phase[4], amount[4];
  for (int k = 0; k < 4; ++k) {
    phase[k] = Unit(state) * 2 * kPi;
    amount[k] = (0.05 + 0.08 * Unit(state)) / (1 + 0.4 * k);
  }
  std::vector<Point> outline;
  for (int i = 0; i < 180; ++i) {
    const double a = 2 * kPi * i / 180;
    double r = 1;
    // The four waves add up to at most about 0.35, so the radius stays between roughly 0.65 and
    // 1.35 of its mean and the outline never reaches the centre.
    for (int k = 0; k < 4; ++k) r += amount[k] * std::sin((k + 3) * a + phase[k]);
    r *= 30 * s;
    outline.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  Shape blob = Shape().Polygon(outline);
  Shape drops;
  const int arms = 5 + static_cast<int>(Next(state) % 4);
  for (int i = 0; i < arms; ++i) {
    // Each of the 5 to 8 arms starts within the first 30 percent of its own slice of the circle,
    // so arms look irregular but cannot swap places.
    const double a = 2 * kPi * (i + 0.3 * Unit(state)) / arms;
    const double inner = 22 * s, outer = (38 + 14 * Unit(state)) * s;
    const Point from{centre.x + inner * std::cos(a), centre.y + inner * std::sin(a)};
    const Point to{centre.x + outer * std::cos(a), centre.y + outer * std::sin(a)};
    blob.Capsule(from, to, (5 + 4 * Unit(state)) * s);
    const double far = outer + (6 + 8 * Unit(state)) * s;
    drops.Circle({centre.x + far * std::cos(a), centre.y + far * std::sin(a)}, (3 + 3 * Unit(state)) * s);
  }
  for (int i = 0; i < 6; ++i) {
    const double a = Unit(state) * 2 * kPi, r = (42 + 16 * Unit(state)) * s;
    drops.Circle({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, (1.5 + 2.5 * Unit(state)) * s);
  }
  const Rgba body = Rgba::Hex(color), drop = Rgba::Hex(dropColor);
  // The droplets go under the blob, so where the two overlap the blob's colour wins.
  c.Draw(Mask::Fill(drops, size, size), Paint::Flat(drop));
  c.Draw(Mask::Fill(blob, size, size), Paint::Flat(body));
  // A lighter middle, as if the paint were thicker there.
  c.Draw(Mask::Fill(Shape().Circle(centre, 16 * s), size, size).Blurred(static_cast<int>(6 * s)),
         Paint::Flat(body.Lighter(0.3).WithAlpha(0.6)));
  return sprite::EncodePng(c.Pixels(), size, size);
}

}  // namespace heroart
