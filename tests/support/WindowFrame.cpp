/*
 * Draws the game into a hidden GL window, reads the pixels back and saves them as PNG. The
 * renderer exists only if the window opened, so Draw needs IsOpen() to be true.
 */
#include "support/WindowFrame.h"

#include <stb/stb_image_write.h>

#include "platform/render/gl/GlRenderer.h"
#include "support/Screenshot.h"

namespace testing_support {

void WindowFrame::Keep(const std::string& name) const {
  // The rows are stored bottom first. The flip is a global stb setting, so it is put back for
  // other writers.
  stbi_flip_vertically_on_write(1);
  stbi_write_png(KeptScreenshotPath(name).c_str(), width, height, 3, rgb.data(), width * 3);
  stbi_flip_vertically_on_write(0);
}

WindowView::WindowView(int w, int h) : width(w), height(h), window(w, h) {
  if (window.IsOpen()) renderer = std::make_unique<engine::gl::GlRenderer>(width, height);
}

WindowView::~WindowView() = default;

WindowFrame WindowView::Draw() {
  renderer->Render();
  return {width, height, window.ReadPixels()};
}

}  // namespace testing_support
