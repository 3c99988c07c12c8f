// WindowFrame: a frame of a render test's GL window read back as pixels, with counts of the pixels of a
// box that pass a test (in pixels, or in the reference 720 by 1280 units scaled to the frame), kept in the
// build folder's screenshots/ to look at. WindowView: that window with the game's GL renderer drawing
// into it, for tests that draw the real game in their own process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/GlWindow.h"

namespace engine::gl {
class GlRenderer;
}  // namespace engine::gl

namespace testing_support {

struct WindowFrame {
  static constexpr int kReferenceWidth = 720, kReferenceHeight = 1280;

  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // bottom row first, as GL reads it

  // A pixel counted from the top left, as one sees the picture.
  const uint8_t* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
  }
  // Pixels of the box [x0, x1) × [y0, y1) (in pixels, from the top left) that pass `test`.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  // The same for a box given in reference units (720 by 1280, from the top left), each edge scaled to
  // the frame and rounded down.
  template <class Test>
  int CountReference(int x0, int y0, int x1, int y1, Test test) const {
    return Count(x0 * width / kReferenceWidth, y0 * height / kReferenceHeight, x1 * width / kReferenceWidth,
                 y1 * height / kReferenceHeight, test);
  }
  // Writes the frame the right way up to the build folder's screenshots/<name>.png.
  void Keep(const std::string& name) const;
};

class WindowView {
 public:
  // Opens a hidden window of `width` by `height` and, once it is open, a renderer of that size.
  WindowView(int width, int height);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // False (with the reason in Error()) when no window or context could be made.
  bool IsOpen() const { return window.IsOpen(); }
  const std::string& Error() const { return window.Error(); }
  engine::gl::GlRenderer& Renderer() { return *renderer; }
  // Renders the frame and reads it back.
  WindowFrame Draw();

 private:
  int width, height;
  GlWindow window;
  std::unique_ptr<engine::gl::GlRenderer> renderer;
};

}  // namespace testing_support
