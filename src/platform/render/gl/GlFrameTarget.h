// GlFrameTarget: the framebuffer a frame is drawn into. Without samples it is the window's own; with
// them, colour and depth renderbuffers of that many samples that the end of the frame resolves into the
// window, where the swap, a screenshot and a read-back find the smoothed picture.
#pragma once

#include "GlApi.h"

namespace engine::gl {

class GlFrameTarget {
 public:
  // Renderbuffers of `samples` samples at the drawable size (none for 0, or when the driver offers
  // fewer samples than asked: the frames then go straight to the window, said in one line).
  GlFrameTarget(int samples, int width, int height);
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  // The samples a pixel gets (0 when frames are drawn straight into the window).
  int Samples() const { return samples; }
  void Resize(int width, int height);
  // Draws and reads go to the frame's framebuffer from now on.
  void Bind() const;
  // The frame resolved into the window; the window's framebuffer is bound afterwards.
  void Resolve() const;

 private:
  void Allocate();
  void Release();

  int samples, width, height;
  GLuint framebuffer = 0, color = 0, depth = 0;
};

}  // namespace engine::gl
