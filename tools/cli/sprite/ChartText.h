// ChartText: what the tools' charts share: labels set in the game's UI font and gathered into one
// coverage mask per colour, flat fills, the round steps of a counted axis, and the charts' colours.
#pragma once

#include <string>

#include "Canvas.h"

namespace sprite {

enum class Align { Left, Centre, Right };

// The colours every chart is drawn in: a light page, a white panel, grid lines, axes and text.
struct ChartColours {
  Rgba background = Rgba::Hex(0xF4F6FB);
  Rgba panel = Rgba::Hex(0xFFFFFF);
  Rgba grid = Rgba::Hex(0xDFE3EE);
  Rgba axis = Rgba::Hex(0x3A4160);
  Rgba ink = Rgba::Hex(0x1F2440);
  Rgba muted = Rgba::Hex(0x6B7290);
};
inline const ChartColours kChart;

// Text of one colour, gathered into one coverage mask and painted in one go.
class TextLayer {
 public:
  TextLayer(int width, int height) : mask(width, height) {}

  // Puts `text` with its top at `top`, its left edge, centre or right edge at `x`; returns its width.
  int Put(const std::string& text, double x, double top, int size, Align align = Align::Left,
          bool bold = false);
  static int Width(const std::string& text, int size);
  void PaintOn(Canvas& canvas, const Rgba& colour) const { canvas.Draw(mask, Paint::Flat(colour)); }

 private:
  Mask mask;
};

void Fill(Canvas& canvas, const Shape& shape, const Rgba& colour);

// A step of 1, 2 or 5 times a power of ten that splits 0..top into at most `most` whole steps.
int TickStep(int top, int most);

}  // namespace sprite
