#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include "platform/log/Log.h"

namespace engine {

namespace {

Renderer* currentRenderer = nullptr;

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int w, int h) : width(w), height(h) {}
  bool IsNull() const override { return true; }
  bool WriteScreenshot(const std::string& path) override {
    Log::Error("Renderer: no screenshot of a headless run ({})", path);
    return false;
  }
  int Width() const override { return width; }
  int Height() const override { return height; }
  void Resize(int w, int h) override {
    width = w;
    height = h;
  }

 private:
  int width, height;
};

// Until the scene renderer lands: clears the window.
class ClearRenderer final : public Renderer {
 public:
  ClearRenderer(int w, int h) : width(w), height(h) {}
  bool IsNull() const override { return false; }
  void Render() override {
    glViewport(0, 0, width, height);
    glClearColor(0.12f, 0.16f, 0.28f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  bool WriteScreenshot(const std::string&) override { return false; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  void Resize(int w, int h) override {
    width = w;
    height = h;
  }

 private:
  int width, height;
};

}  // namespace

Renderer* Renderer::Current() {
  return currentRenderer;
}
void Renderer::SetCurrent(Renderer* renderer) {
  currentRenderer = renderer;
}

std::unique_ptr<Renderer> CreateRenderer(bool headless, int width, int height) {
  if (headless) return std::make_unique<NullRenderer>(width, height);
  return std::make_unique<ClearRenderer>(width, height);
}

}  // namespace engine
