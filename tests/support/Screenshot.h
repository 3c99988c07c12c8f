// Screenshot: a PNG the game wrote (--screenshot), read back as RGB rows from the top, with counts of
// the pixels of a box that pass a test. Window tests also keep their pictures in the build folder's
// screenshots/ under a name of their own, so a person can look at what the test saw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  // Pixels of the box [x0, x1) × [y0, y1) (rows from the top) for which `pred(pixel)` holds.
  template <class Pred>
  int Count(int x0, int y0, int x1, int y1, Pred pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pred(At(x, y))) ++n;
    return n;
  }
  // Pixels of the box within `tolerance` of `colour` (0xRRGGBB) in each channel.
  int Near(int x0, int y0, int x1, int y1, unsigned colour, int tolerance) const;
};

// The picture in `file`; an empty one (width 0) when it is missing or unreadable.
Screenshot LoadScreenshot(const std::string& file);
// The largest difference of a channel between the pixel and `colour` (0xRRGGBB).
int ColourDistance(const uint8_t* pixel, unsigned colour);
// The build folder's screenshots/<name>.png, its folder made and any earlier picture removed.
std::string KeptScreenshotPath(const std::string& name);
// True where a window can open: an X display, or SDL's offscreen driver.
bool HaveDisplay();

}  // namespace testing_support
