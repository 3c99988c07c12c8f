#include <SDL.h>

#include "platform/render/gl/GlContext.h"

namespace engine::GlContext {

bool DisplayAvailable() {
  return true;
}

// WebGL 2 is what SDL makes of a GLES 3.0 request.
void RequestAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

unsigned WindowFlags() {
  return SDL_WINDOW_RESIZABLE;
}

const char* Description() {
  return "a WebGL 2 context";
}

bool IsDesktopGl() {
  return false;
}

// WebGL tells nothing of the graphics memory.
int GraphicsMemoryMegabytes() {
  return 0;
}

}  // namespace engine::GlContext
