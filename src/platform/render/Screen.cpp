/*
 * Keeps one screen size and bottom inset for the whole program, readable before anything sets
 * them.
 */
#include "platform/render/Screen.h"

namespace engine {

namespace {
int screenWidth = Screen::kReferenceWidth;
int screenHeight = Screen::kReferenceHeight;
int bottomInset = 0;
}  // namespace

int Screen::Width() {
  return screenWidth;
}
int Screen::Height() {
  return screenHeight;
}
void Screen::SetSize(int width, int height) {
  // Each side is checked alone: SetSize(0, 600) changes only the height, so neither can become
  // zero.
  if (width > 0) screenWidth = width;
  if (height > 0) screenHeight = height;
}
int Screen::BottomInset() {
  return bottomInset;
}
void Screen::SetBottomInset(int pixels) {
  bottomInset = pixels > 0 ? pixels : 0;
}

}  // namespace engine
