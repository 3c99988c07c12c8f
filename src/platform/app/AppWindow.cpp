/*
 * Opens an SDL window with a GL context, then reports its pixel size and scale and controls its
 * swaps. Open comes first, since the other methods hand the window handle straight to SDL. What
 * its last try made, even a failed one, stays in the two handles until the destructor releases it.
 */
#include "platform/app/AppWindow.h"

#include "GlApi.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/gl/GlContext.h"
#include "platform/sdk/DeviceInfo.h"

namespace engine {

bool AppWindow::Open(const AppOptions& o) {
  GlContext::RequestAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Multisampled edges where the driver offers them; without, a plain framebuffer.
  for (int samples = o.msaa.value_or(GlContext::DefaultSamples()); !context; samples = 0) {
    // SDL reads these when it creates the window, so another sample count needs a new window.
    // Asked for 4 samples, the loop tries 4, then 0, and gives up if that fails too.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    window = SDL_CreateWindow(
        "Ringfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | GlContext::WindowFlags());
    if (window) context = SDL_GL_CreateContext(window);
    if (context) break;
    if (samples == 0) {
      Log::Error("App: cannot open a window with {}: {}", GlContext::Description(), SDL_GetError());
      return false;
    }
    Log::Warning("App: no {}x multisampling here ({}); edges are not smoothed", samples, SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  Log::Info("App: GL {} on {}, {}x multisampling", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), samples);
  DeviceInfo::SetGraphicsMemorySize(GlContext::GraphicsMemoryMegabytes());
  return true;
}

void AppWindow::Size(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window, &width, &height);
}

float AppWindow::PixelsPerUnit() const {
  int units = 0, unused = 0, pixels = 0;
  SDL_GetWindowSize(window, &units, &unused);
  SDL_GL_GetDrawableSize(window, &pixels, &unused);
  // 1440 pixels over 720 units give 2; a zero width on either side gives 1, which leaves mouse
  // positions as they are.
  return units > 0 && pixels > 0 ? static_cast<float>(pixels) / static_cast<float>(units) : 1.0f;
}

bool AppWindow::UseVsync(int fps) {
  if (fps <= 0) {
    SDL_GL_SetSwapInterval(0);
    return false;
  }
  int interval = 1;
  SDL_DisplayMode mode{};
  // A 144 Hz display with a cap of 60 gives 2.4, rounded to 2: a swap every second refresh. A
  // display no faster than the cap keeps 1, as does one whose mode cannot be read.
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > fps)
    interval = std::max(1, static_cast<int>(std::lround(static_cast<double>(mode.refresh_rate) / fps)));
  const bool on = SDL_GL_SetSwapInterval(interval) == 0;
  Log::Info("App: at most {} frames a second, {}", fps,
            on ? "swaps asked to wait for the display" : "the driver has no vsync: a timer keeps the pace");
  return on;
}

void AppWindow::Swap() {
  SDL_GL_SwapWindow(window);
}

AppWindow::~AppWindow() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
}

}  // namespace engine
