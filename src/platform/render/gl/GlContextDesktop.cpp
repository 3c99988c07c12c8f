/*
 * Answers the context questions for the desktop build, through environment variables, SDL
 * attributes and epoxy; RequestAttributes must run before the window is made, and IsDesktopGl and
 * GraphicsMemoryMegabytes need a current context.
 */
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "GlApi.h"
#include "platform/render/gl/GlContext.h"

namespace engine::GlContext {

// A variable that is set but empty counts as unset; the offscreen driver opens windows without any
// display.
bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (wayland && *wayland) || (driver && std::string(driver) == "offscreen");
}

void RequestAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

unsigned WindowFlags() {
  return 0;
}

int DefaultSamples() {
  return 4;
}

const char* Description() {
  return "a GL 3.3 core context";
}

bool IsDesktopGl() {
  return epoxy_is_desktop_gl();
}

// The vendor extensions' figures (NVIDIA's total, AMD's free texture memory); Mesa's software renderer
// reports none.
int GraphicsMemoryMegabytes() {
  // Four slots because the ATI query writes four integers; the first is used. With neither
  // extension it stays 0; 8388608 KB gives 8192 MB.
  GLint kilobytes[4] = {0, 0, 0, 0};
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, kilobytes);
  } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
    glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kilobytes);
  }
  return kilobytes[0] / 1024;
}

}  // namespace engine::GlContext
