// Picture: what a window test looks at, as RGB rows from the top (a PNG the game wrote with
// --screenshot, or a frame read back from a test's own GL window), with counts of the pixels of a box
// that pass a test, in pixels or in the reference 720 by 1280 units scaled to the picture. Window tests
// keep their pictures in the build folder's screenshots/ under a name of their own, so a person can
// look at what the test saw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Picture {
  static constexpr int kReferenceWidth = 720, kReferenceHeight = 1280;

  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first

  // A pixel counted from the top left, as one sees the picture.
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  // Pixels of the box [x0, x1) × [y0, y1) (in pixels, from the top left) that pass `test`.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  // The same for a box given in reference units (720 by 1280, from the top left), each edge scaled to
  // the picture and rounded down.
  template <class Test>
  int CountReference(int x0, int y0, int x1, int y1, Test test) const {
    return Count(x0 * width / kReferenceWidth, y0 * height / kReferenceHeight, x1 * width / kReferenceWidth,
                 y1 * height / kReferenceHeight, test);
  }
  // Pixels of the box within `tolerance` of `colour` (0xRRGGBB) in each channel.
  int Near(int x0, int y0, int x1, int y1, unsigned colour, int tolerance) const;
  // Writes the picture to the build folder's screenshots/<name>.png.
  void Keep(const std::string& name) const;
};

// The picture in `file`; an empty one (width 0) when it is missing or unreadable.
Picture LoadPicture(const std::string& file);
// A picture from GL's read-back rows (bottom row first).
Picture FromGlRows(int width, int height, const std::vector<uint8_t>& bottomFirst);

// The largest difference of a channel between the pixel and `colour` (0xRRGGBB), or another pixel.
int ColourDistance(const uint8_t* pixel, unsigned colour);
int ColourDistance(const uint8_t* pixel, const uint8_t* other);

// The build folder's screenshots/<name>.png, its folder made and any earlier picture removed.
std::string KeptPicturePath(const std::string& name);

}  // namespace testing_support
