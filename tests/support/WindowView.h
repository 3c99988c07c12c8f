// WindowView: a render test's own GL window with the game's GL renderer drawing into it, for tests that
// draw the real game in their own process; each frame it draws is read back as a Picture.
#pragma once

#include <memory>
#include <string>

#include "support/GlWindow.h"
#include "support/Picture.h"

namespace engine::gl {
class GlRenderer;
}  // namespace engine::gl

namespace testing_support {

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
  Picture Draw();

 private:
  int width, height;
  GlWindow window;
  std::unique_ptr<engine::gl::GlRenderer> renderer;
};

}  // namespace testing_support
