#include "LoadingArt.h"

#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "TowerArt.h"

namespace sprite {

namespace {

using namespace palette;

// The letters are strokes of one width with round ends, in word space: the baseline at y 0, x to the
// right, cap height 124, x-height 84. Each letter is laid from its left edge and gives its width.
constexpr double kStroke = 26, kHalf = kStroke / 2, kXHeight = 84, kCap = 124;
constexpr double kBowl = (kXHeight - kStroke) / 2;  // the radius of round letters, at the stroke's middle
constexpr double kSpacing = 12;

void Bar(Shape& s, Point a, Point b) {
  s.Capsule(a, b, kStroke);
}

// A curved stroke about `centre` from a0 to a1 degrees, with round ends.
void Curve(Shape& s, Point centre, double radius, double a0, double a1) {
  s.Arc(centre, radius - kHalf, radius + kHalf, a0, a1);
  for (double a : {a0, a1}) s.Circle(OnEllipse(centre, radius, radius, a), kHalf);
}

double LetterR(Shape& s, double left) {
  const double x = left + kHalf, top = -kCap + kHalf, waist = -54;
  const double radius = (waist - top) / 2, bowl = x + 22;
  Bar(s, {x, top}, {x, -kHalf});
  Bar(s, {x, top}, {bowl, top});
  Bar(s, {x, waist}, {bowl, waist});
  s.Arc({bowl, top + radius}, radius - kHalf, radius + kHalf, -90, 90);
  Bar(s, {bowl - 4, waist}, {bowl + radius + 2, -kHalf});
  return bowl + radius + 2 + kHalf - left;
}

double LetterI(Shape& s, double left, Point* dot) {
  const double x = left + kHalf;
  Bar(s, {x, -kXHeight + kHalf}, {x, -kHalf});
  *dot = {x + 2, -kXHeight - 30};
  return kStroke;
}

double LetterN(Shape& s, double left) {
  const double x = left + kHalf, shoulder = -kXHeight + kHalf + kBowl;
  Bar(s, {x, -kXHeight + kHalf}, {x, -kHalf});
  s.Arc({x + kBowl, shoulder}, kBowl - kHalf, kBowl + kHalf, 180, 360);
  Bar(s, {x + 2 * kBowl, shoulder}, {x + 2 * kBowl, -kHalf});
  return 2 * kBowl + kStroke;
}

// The round letters: a ring on the x-height with a stem on its right, which for g runs below the line
// into a hook.
double LetterBowl(Shape& s, double left, bool descender) {
  const double x = left + kHalf, right = x + 2 * kBowl;
  s.Arc({x + kBowl, -kXHeight / 2}, kBowl - kHalf, kBowl + kHalf, 0, 360);
  if (!descender) {
    Bar(s, {right, -kXHeight + kHalf}, {right, -kHalf});
  } else {
    constexpr double kHookY = 12;
    Bar(s, {right, -kXHeight + kHalf}, {right, kHookY});
    Curve(s, {x + kBowl, kHookY}, kBowl, 0, 155);
  }
  return 2 * kBowl + kStroke;
}

double LetterF(Shape& s, double left) {
  const double x = left + kHalf + 4, hook = 24, top = -kCap + kHalf + hook;
  Bar(s, {x, top}, {x, -kHalf});
  Curve(s, {x + hook, top}, hook, 180, 300);
  Bar(s, {left + kHalf - 4, -kXHeight + kHalf}, {x + 26, -kXHeight + kHalf});
  return x + hook + hook * 0.5 + kHalf - left;
}

double LetterL(Shape& s, double left) {
  Bar(s, {left + kHalf, -kCap + kHalf}, {left + kHalf, -kHalf});
  return kStroke;
}

struct Word {
  Shape letters;
  Point dot;  // over the i
  double width = 0;
};

Word Ringfall() {
  Word word;
  double x = 0;
  auto next = [&](double width) { x += width + kSpacing; };
  next(LetterR(word.letters, x));
  next(LetterI(word.letters, x, &word.dot));
  next(LetterN(word.letters, x));
  next(LetterBowl(word.letters, x, true));
  next(LetterF(word.letters, x) - 10);  // the hook's overhang reaches over the next letter
  next(LetterBowl(word.letters, x, false));
  next(LetterL(word.letters, x));
  next(LetterL(word.letters, x));
  word.width = x - kSpacing;
  return word;
}

// The word in the game's sticker look, much bigger: a shadow, a deep violet rim with a side that gives
// it thickness, a warm white face and a shine on its upper half.
void DrawWordmark(Canvas& c, Point at, double scale) {
  const Word word = Ringfall();
  const Point offset{at.x - word.width * scale / 2, at.y};
  const Shape letters = word.letters.Transformed({0, 0}, 0, scale, offset);
  const Mask face = Mask::Fill(letters, c.Width(), c.Height());
  const Mask rim = face.Dilated(8);
  c.Draw(rim.Dilated(2).Blurred(4).Offset(0, 14), Paint::Flat(Rgba::Hex(0x120A2E, 0.4)));
  c.Draw(rim.Offset(0, 8), Paint::Flat(Rgba::Hex(0x24104A)));
  c.Draw(rim, Paint::Flat(Rgba::Hex(0x3B1F7A)));
  const double top = at.y - kCap * scale, base = at.y;
  c.Draw(face, Paint::Vertical(kWhite, Rgba::Hex(0xFFE3A0), top, base));
  c.Draw(face.Times(Mask::Fill(Shape().RoundRect(0, 0, c.Width(), top + (base - top) * 0.42, 0), c.Width(),
                               c.Height())),
         Paint::Flat(kWhite.WithAlpha(0.5)));
  // A gem dots the i.
  const Point dot{offset.x + word.dot.x * scale, offset.y + word.dot.y * scale};
  DrawGemAt(c, dot, 52 * scale, -8);
}

// The emblem: a short tower of three rings on its pole, the ball resting on the top ring and light
// bursting from behind it.
void DrawEmblem(Canvas& c, Point at) {
  const Shape rays = Rays(at, 16, 320, 9, 5);
  // The light fades out well inside the picture, so no edge of it shows on the screen behind.
  const Mask fade = Mask::Fill(Shape().Circle(at, 300), c.Width(), c.Height())
                        .Times(Mask::Fill(Shape().RoundRect(36, 36, c.Width() - 72, c.Height() - 72, 80),
                                          c.Width(), c.Height()))
                        .Blurred(28);
  c.Draw(Mask::Fill(rays, c.Width(), c.Height()).Times(fade), Paint::Flat(Rgba::Hex(0xFFE7A8, 0.35)));
  c.Draw(Mask::Fill(Shape().Circle(at, 80), c.Width(), c.Height()).Blurred(18),
         Paint::Flat(Rgba::Hex(0xFFF4D6, 0.45)));

  const double rx = 128, ry = 32, inner = 0.3, wall = 18, spacing = 40;
  const char* patterns[] = {"bbbdbbbbbbdb", "bdbbbbbdbbbb", "bbbbbdbbbbbd"};
  const Rgba sky = Rgba::Hex(0x5A4BD8), pole = Rgba::Hex(0xEEF2FA);
  const double firstY = at.y + 8;
  for (int i = 2; i >= 0; --i) {
    const double y = firstY + i * spacing;
    DrawRing(c, {{at.x, y}, rx, ry, inner, wall, patterns[i], 0.1 * i}, sky);
    DrawPole(c, at.x, rx * inner * 0.86, ry * inner * 0.86, i == 0 ? y - 86 : y - spacing, y,
             pole.Darker(0.04 * i));
  }
  c.Draw(Mask::Fill(Shape().Ellipse({at.x, firstY - 86}, rx * inner * 0.86, ry * inner * 0.86), c.Width(),
                    c.Height()),
         Paint::Flat(pole.Lighter(0.4)));
  TowerBall(c, {at.x + 62, firstY - 24}, 30);
  Sparkle(c, {at.x - 150, at.y - 40}, 16, 0.9);
  Sparkle(c, {at.x + 160, at.y - 70}, 12, 0.8);
  Sparkle(c, {at.x + 182, at.y + 30}, 9, 0.7);
}

}  // namespace

void DrawLogo(Canvas& c) {
  DrawEmblem(c, {c.Width() / 2.0, 118});
  DrawWordmark(c, {c.Width() / 2.0, 372}, 0.95);
}

void DrawLoadingBackdrop(Canvas& c) {
  const double W = c.Width(), H = c.Height();
  const Rgba top = Rgba::Hex(0x1D1B6B), middle = Rgba::Hex(0x5A3FC8), bottom = Rgba::Hex(0xE86FA6);
  DrawSky(c, top, middle, bottom, 0.55);
  // Light falling from above the logo.
  const Shape rays = Rays({W * 0.5, H * 0.3}, 14, 900, 10, 4);
  c.Draw(Mask::Fill(rays, c.Width(), c.Height()),
         Paint::Vertical(kWhite.WithAlpha(0.09), kWhite.WithAlpha(0.02), 0, H));
  Shape lights;
  const double spots[][3] = {{40, 90, 22}, {320, 60, 14}, {300, 250, 28}, {50, 330, 12}, {330, 420, 10}};
  for (const auto& s : spots) lights.Circle({s[0], s[1]}, s[2]);
  c.Draw(Mask::Fill(lights, c.Width(), c.Height()).Blurred(3), Paint::Flat(kWhite.WithAlpha(0.1)));
  // A glow rising from below, where the tower goes down into the dusk. The picture keeps to what still
  // looks right stretched over a screen of any shape.
  c.Draw(
      Mask::Fill(Shape().Ellipse({W * 0.5, H * 1.05}, W * 0.9, H * 0.3), c.Width(), c.Height()).Blurred(20),
      Paint::Flat(Rgba::Hex(0xFFB3C8, 0.35)));
}

}  // namespace sprite
