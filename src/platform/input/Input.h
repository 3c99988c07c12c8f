// Input: the state of the primary pointer (mouse or first touch, as one), keys and typed text for the
// current frame. The app feeds it platform events; tests feed it through the harness.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

enum class Key { Back, Enter, Backspace, Left, Right, Tab, F1, F2, Count };

class Input {
 public:
  // Frame edges: Begin clears the "this frame" flags before events are applied.
  static void BeginFrame();
  static void HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight);

  // The primary pointer in screen pixels, origin bottom-left (as the UI works).
  static glm::vec2 PointerPosition();
  static bool PointerHeld();
  static bool PointerWentDown();
  static bool PointerWentUp();
  // How far the mouse wheel turned this frame (x right, y away from the user); 0 on a phone.
  static glm::vec2 ScrollDelta();
  // A locked cursor stays in the window and does not move (a desktop game aiming with the mouse); a
  // phone has none, so it is never locked there.
  static bool CursorLocked();
  static void SetCursorLocked(bool locked);
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKey(Key key);
  static const std::string& TypedText();  // text typed this frame
  // Text entry: on a phone this shows the keyboard while a text field is focused.
  static void SetTextInputActive(bool active);
  static bool TextInputActive();
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // A full-screen advert takes the back key from the app, as a phone's advert does: while it is
  // captured, GetKeyDown and GetKey read false for Back, and only the capturer reads it, through
  // CapturedBackKeyDown. A press in the frame the capture ends is the capturer's too.
  static void CaptureBackKey(bool captured);
  static bool BackKeyCaptured();
  static bool CapturedBackKeyDown();

  // Injection (harness, bots, SDL event translation).
  static void SetPointer(const glm::vec2& position, bool held);
  // The same for the next frame: applied when it begins, after its edges are cleared. A bot that moves
  // the pointer during a frame (from an Update) uses it, so its press is seen like a player's.
  static void SetPointerNextFrame(const glm::vec2& position, bool held);
  static void AddScroll(const glm::vec2& delta);
  static void PressKey(Key key);
  static void ReleaseKey(Key key);
  static void Type(const std::string& text);
  // Lifts every pointer and key that is down, and drops the pointer changes given for the next frame:
  // when the app pauses or loses focus, their releases go elsewhere and would never come. A lift is
  // no release: the event system ends a press it lifted without a click.
  static void LiftAll();
  static void Reset();
};

}  // namespace engine
