/*
 * Picks the renderer for a launch; the headless one only stores a size and passes it to Screen,
 * where cameras and the UI read it.
 */
#include "platform/render/Renderer.h"

#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"

namespace engine {

namespace {

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int w, int h) : width(w), height(h) { Screen::SetSize(w, h); }
  bool IsNull() const override { return true; }
  bool WriteScreenshot(const std::string& path) override {
    // No pixels exist to save, so the path is only logged and the caller gets false.
    Log::Error("Renderer: no screenshot of a headless run ({})", path);
    return false;
  }
  int Width() const override { return width; }
  int Height() const override { return height; }
  void Resize(int w, int h) override {
    width = w;
    height = h;
    Screen::SetSize(w, h);
  }

 private:
  int width, height;
};

}  // namespace

std::unique_ptr<Renderer> CreateRenderer(bool headless, int width, int height) {
  // Returns before a GlRenderer is constructed, so this path needs no GL context.
  if (headless) return std::make_unique<NullRenderer>(width, height);
  return std::make_unique<gl::GlRenderer>(width, height);
}

}  // namespace engine
