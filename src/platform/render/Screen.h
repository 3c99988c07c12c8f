// Screen: the size in pixels of what the game draws on (the window's drawable, or --size when headless).
// Cameras take their aspect ratio from it and the UI canvas its scale.
#pragma once

namespace engine {

class Screen {
 public:
  // The size a launch starts on until the window (or a test) says otherwise: the portrait phone
  // screen the UI is designed for.
  static constexpr int kReferenceWidth = 720;
  static constexpr int kReferenceHeight = 1280;

  static int Width();
  static int Height();
  // Set by the app when the window opens or changes size; tests set it to try other screens.
  static void SetSize(int width, int height);
  // Pixels along the bottom edge that the platform covers (a banner advert's strip): the 3D view
  // makes room above them. 0 when nothing covers it.
  static int BottomInset();
  static void SetBottomInset(int pixels);
};

}  // namespace engine
