/*
 * Makes the renderer only once the window is open, so Draw needs IsOpen() to be true.
 */
#include "support/WindowView.h"

#include "platform/render/gl/GlRenderer.h"

namespace testing_support {

WindowView::WindowView(int w, int h) : width(w), height(h), window(w, h) {
  if (window.IsOpen()) renderer = std::make_unique<engine::gl::GlRenderer>(width, height);
}

// Defined here because unique_ptr needs the complete GlRenderer to delete it.
WindowView::~WindowView() = default;

Picture WindowView::Draw() {
  renderer->Render();
  return window.Read();
}

}  // namespace testing_support
