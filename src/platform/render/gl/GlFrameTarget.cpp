/*
 * Holds the multisampled framebuffer of a frame, or none, in which case name 0 makes the same
 * calls reach the window. The constructor settles whether samples are possible and Allocate gives
 * the renderbuffers their storage. A frame goes Bind, drawing, Resolve; a refusal at any size
 * drops back to the window for good.
 */
#include "platform/render/gl/GlFrameTarget.h"

#include "platform/log/Log.h"

namespace engine::gl {

GlFrameTarget::GlFrameTarget(int asked, int w, int h) : samples(asked), width(w), height(h) {
  if (samples <= 0) {
    samples = 0;
    return;
  }
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // More than the driver offers turns smoothing off instead of lowering it: 8 asked with 4 offered
  // gives 0.
  if (samples > most) {
    Log::Warning("Renderer: no {}x multisampling here (at most {}x); edges are not smoothed", samples, most);
    samples = 0;
    return;
  }
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  Allocate();
  // Allocate has released everything if the driver refused.
  if (!framebuffer) return;
  Log::Info("Renderer: {}x multisampling, resolved into the window at the end of each frame", samples);
}

GlFrameTarget::~GlFrameTarget() {
  Release();
}

void GlFrameTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (color) glDeleteRenderbuffers(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  framebuffer = color = depth = 0;
}

// Gives the existing names new storage, so Resize can call it again. It leaves framebuffer 0
// bound: Bind must follow before drawing.
void GlFrameTarget::Allocate() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return;
  Log::Warning(
      "Renderer: a {}x multisampled framebuffer of {}x{} is refused (status 0x{:x}); edges are not "
      "smoothed",
      samples, width, height, status);
  Release();
  samples = 0;
}

void GlFrameTarget::Resize(int w, int h) {
  if (w == width && h == height) return;
  width = w;
  height = h;
  if (framebuffer) Allocate();
}

void GlFrameTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlFrameTarget::Resolve() const {
  if (!framebuffer) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);  // a blit is scissored too
  // A multisampled blit may not scale, so both rectangles are equal. Depth is left behind.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
