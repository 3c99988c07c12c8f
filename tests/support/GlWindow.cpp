/*
 * Opens a hidden SDL window with a GL context and reads its pixels back as a Picture. The
 * constructor stops at the first step that fails and keeps SDL's message; the context is made
 * last, so a non-null one means every creation step worked. The destructor takes down what was
 * made, in reverse order.
 */
#include "support/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

bool GlWindow::HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (driver && std::string(driver) == "offscreen");
}

GlWindow::GlWindow(int w, int h) : width(w), height(h) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return;
  }
  // SDL uses these attributes when it creates the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window = SDL_CreateWindow("ringfall test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    error = SDL_GetError();
    return;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    error = SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window, context);
}

GlWindow::~GlWindow() {
#if defined(__SANITIZE_ADDRESS__)
  // As the app does: check for leaks while the GL driver is loaded, since what it keeps until the
  // process ends turns into anonymous leaks once it is unloaded.
  __lsan_do_leak_check();
#endif
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Picture GlWindow::Read() const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
  // Rows must be packed to fit the buffer: with GL's default alignment of 4, rows of a
  // 5-pixel-wide window would start 16 bytes apart, not 15, and run past its end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return FromGlRows(width, height, pixels);
}

}  // namespace testing_support
