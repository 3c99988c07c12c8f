// Contrast: how well a text reads against what lies behind it, measured on a picture the way a reader
// sees it: the relative luminance of the glyphs' colour against that of the backdrop around them.
#pragma once

#include <cstdint>
#include <functional>

namespace testing_support {

// The contrast ratio of two sRGB colours, from 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const uint8_t* a, const uint8_t* b);

struct TextContrast {
  uint8_t text[3] = {0, 0, 0}, backdrop[3] = {0, 0, 0};
  double ratio = 1;
  int textPixels = 0;  // how many pixels differ plainly from the backdrop: 0 when the box holds no text
};

// The contrast of the text in the box [x0, x1) × [y0, y1) of a picture read through `at(x, y)` (from the
// top left): the backdrop is the box's most common colour, the text the colour of the pixels that stand
// farthest from it in luminance (the glyphs' cores, past their smoothed edges).
TextContrast MeasureTextContrast(const std::function<const uint8_t*(int, int)>& at, int x0, int y0, int x1,
                                 int y1);

}  // namespace testing_support
