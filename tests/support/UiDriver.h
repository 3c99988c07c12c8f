// UiDriver: the test's finger and keys. It feeds the same Input the app feeds from SDL, one frame per
// action, so presses, clicks, drags, the back key and typing go through the event system and the game's
// own key handling exactly as a player's would.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"
#include "support/TestApp.h"

namespace testing_support {

class UiDriver {
 public:
  explicit UiDriver(TestApp& testApp) : app(testApp) {}

  // The centre of an object's rect on the screen (pixels, origin bottom-left).
  static glm::vec2 ScreenCenterOf(const engine::GameObject* object);

  // Each runs one frame with the pointer in its new state.
  void PressAt(const glm::vec2& point);
  void MoveTo(const glm::vec2& point);  // with the pointer held
  void ReleaseAt(const glm::vec2& point);
  void TapAt(const glm::vec2& point);  // press, then release at the same point
  // Presses, moves in `frames` steps, then releases at `to`.
  void Drag(const glm::vec2& from, const glm::vec2& to, int frames = 10);

  // The same on an object found by path (TestApp::Find); false, with a test failure, when it is missing
  // or inactive.
  bool PressOn(const std::string& path);
  bool ReleaseOn(const std::string& path);
  bool TapOn(const std::string& path);
  // Taps the button at `path`; fails the test when there is no active button there.
  bool ClickButton(const std::string& path);

  // The back key (Escape, the phone's back button): down for one frame, then up.
  void PressBack();
  // Text typed on the keyboard, seen by the focused field in one frame.
  void Type(const std::string& text);
  // A key press for one frame (Enter, Backspace...).
  void PressKey(engine::Key key);

 private:
  engine::GameObject* Target(const std::string& path);
  bool AtObject(const std::string& path, void (UiDriver::*action)(const glm::vec2&));
  TestApp& app;
};

}  // namespace testing_support
