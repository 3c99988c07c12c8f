// Renderer: draws the live scene once per frame (as an engine system). The GL renderer serves the
// window; the null renderer serves --headless and tests and draws nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace engine {

class GameObject;

class Renderer : public EngineSystem {
 public:
  virtual bool IsNull() const = 0;
  virtual int DrawCallsLastFrame() const { return 0; }
  // Writes the last drawn frame as a PNG.
  virtual bool WriteScreenshot(const std::string& path) = 0;
  // Keeps the pixels of the next frame drawn, for WriteScreenshot after the window has swapped.
  virtual void CaptureNextFrame() {}
  // The drawable size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Resize(int width, int height) = 0;
  // Makes ready, while loading, what the renderers at or below `root` (inactive ones and templates
  // included) need at their first draw: meshes and textures uploaded, programs linked, and each way of
  // drawing them compiled by the driver, so that a splash, a burst or a skin seen for the first time in
  // play costs that frame nothing. Draws nothing visible.
  virtual void Prepare(const GameObject& root) { (void)root; }
};

// Makes the GL renderer for the current GL context, or the null renderer when `headless`.
std::unique_ptr<Renderer> CreateRenderer(bool headless, int width, int height);

}  // namespace engine
