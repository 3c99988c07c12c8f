// AppWindow: the window of a run that has one, with its GL context: opened once the options are read,
// asked for its drawable size and pixel ratio, told how to pace its swaps, closed after the engine.
#pragma once

#include <SDL.h>

#include "platform/app/AppOptions.h"

namespace engine {

struct AppWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  AppWindow() = default;
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;
  ~AppWindow();

  // The window at the options' size with the best multisampling the driver gives; false (after a line
  // in the log) when no window opens at all.
  [[nodiscard]] bool Open(const AppOptions& options);
  void Size(int& width, int& height) const;
  // Drawable pixels per window unit: mouse positions come in window units, the game counts pixels
  // (1 on the desktop; the device pixel ratio in a browser).
  float PixelsPerUnit() const;
  // Asks swaps to wait for the display's vertical blank, every n-th one where the display is faster
  // than the cap; false when the driver refuses (the frame pacer's timer then keeps the pace alone).
  // An uncapped run swaps at once.
  [[nodiscard]] bool UseVsync(int fps);
  void Swap();
};

}  // namespace engine
