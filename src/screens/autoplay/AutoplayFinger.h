// AutoplayFinger: the autoplay bot's finger on the screen. It feeds the same pointer the mouse and a
// touch feed (engine::Input), so the game sees a player: a tap presses in one frame and lifts in the
// next, a hold stays down until lifted. After a tap it rests a moment, as a person's finger does, so a
// screen can answer before the next tap.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Kel {

class AutoplayFinger {
 public:
  // Frames the finger rests after a tap.
  static constexpr int kRestFrames = 12;

  // Called once at the start of every bot frame: lifts a tap pressed in the frame before.
  void Frame();
  // Presses at `at` (screen pixels, origin bottom-left); it lifts in the next frame.
  void Tap(const glm::vec2& at);
  // Taps the object's centre when a tap there would reach it (active, on top, shown); false when it
  // would not, or the finger is busy.
  bool TapObject(const engine::GameObject* target);
  // The same for a button, which must also be interactable.
  bool TapButton(const engine::Button* button);
  // Keeps the finger down at `at` while `held`, else lifts it there.
  void Hold(const glm::vec2& at, bool held);
  // Lifts a held finger where it is.
  void Lift();
  // A tap is under way or the finger is resting after one.
  bool Busy() const { return tapping || rest > 0; }
  bool Held() const { return held; }

 private:
  glm::vec2 position{0, 0};
  bool held = false;
  bool tapping = false;
  int rest = 0;
};

}  // namespace Kel
