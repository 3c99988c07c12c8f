// TowerArt: the pieces of the game's own pictures of its tower, shared by the house adverts and the
// loading screen's art: rings of teal and near-black pieces seen from above and in front, the pole
// through them, the ball, gems and sparkles.
#pragma once

#include <vector>

#include "Canvas.h"

namespace sprite {

Point OnEllipse(Point centre, double rx, double ry, double degrees);
// Points along an elliptical arc from a0 to a1 degrees (clockwise from +x on screen), ends included.
void AddArc(std::vector<Point>& out, Point centre, double rx, double ry, double a0, double a1);

// One ring of the tower seen from above and in front: pieces of an elliptical band with a side wall
// below their front half. `kinds` gives each piece: 'b' breakable, 'd' death zone, ' ' broken away.
struct Ring {
  Point centre;
  double rx, ry, inner, wall;  // inner: the hole's share of the radii
  const char* kinds;
  double fade;  // toward the sky colour, for rings further down
};

void DrawRing(Canvas& canvas, const Ring& ring, const Rgba& sky);
// The pole between two heights, with its round cut at the lower end.
void DrawPole(Canvas& canvas, double x, double radius, double ry, double top, double bottom,
              const Rgba& colour);
Shape GemShape(Point at, double size);
void DrawGemAt(Canvas& canvas, Point at, double size, double degrees);
void Sparkle(Canvas& canvas, Point at, double size, double alpha);
// A sky from `top` through `middle` (at `split` of the height) down to `bottom`, over the whole canvas.
void DrawSky(Canvas& canvas, const Rgba& top, const Rgba& middle, const Rgba& bottom, double split);
// `count` wedges of light `width` degrees wide, `reach` long, from `burst`, the first `offset` degrees
// round.
Shape Rays(Point burst, int count, double reach, double width, double offset);
// The orange ball with its outline and shine.
void TowerBall(Canvas& canvas, Point at, double radius);

}  // namespace sprite
