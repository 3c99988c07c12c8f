// GlWindow: a real SDL window with a GL 3.3 core context for render tests in the test process itself
// (under Xvfb, or SDL's offscreen driver). Tests skip when there is no display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/Picture.h"

struct SDL_Window;

namespace testing_support {

class GlWindow {
 public:
  GlWindow(int width, int height);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // False (with the reason in Error()) when no window or context could be made.
  bool IsOpen() const { return context != nullptr; }
  const std::string& Error() const { return error; }
  // The back buffer as a picture (rows from the top, as one sees it).
  Picture Read() const;

  static bool HaveDisplay();

 private:
  int width, height;
  SDL_Window* window = nullptr;
  void* context = nullptr;
  std::string error;
};

}  // namespace testing_support
