#include <SDL.h>
#include <emscripten/html5.h>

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

// A screen of pixel ratio 2 or more has pixels too small for a stair on an edge to show, and drawing 4
// samples of each of its millions costs the phone (or a software renderer) more than the whole frame
// else: there the edges are drawn plain. A screen of coarser pixels gets 4x as on the desktop.
int DefaultSamples() {
  return emscripten_get_device_pixel_ratio() >= 2.0 ? 0 : 4;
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
