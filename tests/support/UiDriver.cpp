/*
 * Turns taps, drags and keys into Input state followed by a TestApp step, so the engine sees each
 * state for a frame. The calls that take a path look the object up first, then act on its centre;
 * a missing or inactive object adds a test failure and no frame runs.
 */
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"

namespace testing_support {

using engine::Input;

// A null object gives (0, 0), and an object without a RectTransform gives its transform's position
// as it is.
glm::vec2 UiDriver::ScreenCenterOf(const engine::GameObject* object) {
  const auto* rect = object ? dynamic_cast<const engine::RectTransform*>(object->transform) : nullptr;
  if (!rect) return object ? glm::vec2(object->transform->Position()) : glm::vec2(0);
  return engine::RectTransformUtility::WorldCenter(rect);
}

void UiDriver::PressAt(const glm::vec2& point) {
  Input::SetPointer(point, true);
  app.Step();
}

void UiDriver::MoveTo(const glm::vec2& point) {
  PressAt(point);  // a held pointer at a new place is a move
}

void UiDriver::ReleaseAt(const glm::vec2& point) {
  Input::SetPointer(point, false);
  app.Step();
}

// Takes two frames, so the press and the release are seen separately.
void UiDriver::TapAt(const glm::vec2& point) {
  PressAt(point);
  ReleaseAt(point);
}

void UiDriver::Drag(const glm::vec2& from, const glm::vec2& to, int frames) {
  PressAt(from);
  // From x 0 to 100 in 10 steps the pointer visits 10, 20 and so on to 100. With the press and the
  // release that makes 12 frames. With `frames` at 0 there is no move, just a press at `from` and
  // a release at `to`.
  for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
  ReleaseAt(to);
}

engine::GameObject* UiDriver::Target(const std::string& path) {
  engine::GameObject* object = app.Find(path);
  if (!object) {
    ADD_FAILURE() << "no object at '" << path << "'";
    return nullptr;
  }
  if (!object->ActiveInHierarchy()) {
    ADD_FAILURE() << "the object at '" << path << "' is inactive";
    return nullptr;
  }
  return object;
}

// The centre is worked out once, before the action runs, so a tap releases where it pressed even
// if the object moves in between.
bool UiDriver::AtObject(const std::string& path, void (UiDriver::*action)(const glm::vec2&)) {
  engine::GameObject* object = Target(path);
  if (!object) return false;
  (this->*action)(ScreenCenterOf(object));
  return true;
}

bool UiDriver::PressOn(const std::string& path) {
  return AtObject(path, &UiDriver::PressAt);
}

bool UiDriver::ReleaseOn(const std::string& path) {
  return AtObject(path, &UiDriver::ReleaseAt);
}

bool UiDriver::TapOn(const std::string& path) {
  return AtObject(path, &UiDriver::TapAt);
}

bool UiDriver::ClickButton(const std::string& path) {
  engine::GameObject* object = Target(path);
  if (!object) return false;
  // Checked before the tap, so a wrong path fails here and not later as a click without effect.
  if (!object->GetComponent<engine::Button>()) {
    ADD_FAILURE() << "the object at '" << path << "' has no button";
    return false;
  }
  TapAt(ScreenCenterOf(object));
  return true;
}

void UiDriver::PressKey(engine::Key key) {
  Input::PressKey(key);
  app.Step();
  // The release comes after the step and runs no frame of its own; the next step is the first to
  // see the key up.
  Input::ReleaseKey(key);
}

void UiDriver::PressBack() {
  PressKey(engine::Key::Back);
}

void UiDriver::Type(const std::string& text) {
  Input::Type(text);
  app.Step();
}

}  // namespace testing_support
