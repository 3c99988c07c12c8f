#include "platform/render/Screen.h"

namespace engine {

namespace {
int screenWidth = Screen::kReferenceWidth;
int screenHeight = Screen::kReferenceHeight;
}  // namespace

int Screen::Width() {
  return screenWidth;
}
int Screen::Height() {
  return screenHeight;
}
void Screen::SetSize(int width, int height) {
  if (width > 0) screenWidth = width;
  if (height > 0) screenHeight = height;
}

}  // namespace engine
