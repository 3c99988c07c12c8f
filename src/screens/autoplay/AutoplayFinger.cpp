/*
 * Turns what the bot wants into pointer states for the coming frame. The position last sent is
 * kept, so a release goes out where the finger was. Frame has to run before the frame's other
 * calls, since it ends the earlier tap and counts down the rest.
 */
#include "screens/autoplay/AutoplayFinger.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransformUtility.h"

namespace Kel {

namespace {

// A button still fading in is not yet there for a person's eye.
constexpr float kShownAlpha = 0.9f;

}  // namespace

// A tap in frame 100 is lifted in 101, which sets the rest to 12; it reaches 0 in 113, the first
// frame that can tap again.
void AutoplayFinger::Frame() {
  if (tapping) {
    engine::Input::SetPointerNextFrame(position, false);
    tapping = held = false;
    rest = kRestFrames;
  } else if (rest > 0) {
    --rest;
  }
}

void AutoplayFinger::Tap(const glm::vec2& at) {
  position = at;
  engine::Input::SetPointerNextFrame(position, true);
  tapping = held = true;
}

bool AutoplayFinger::TapButton(const engine::Button* button) {
  return button && button->IsInteractable() && TapObject(button->gameObject);
}

bool AutoplayFinger::TapObject(const engine::GameObject* target) {
  if (Busy() || !target || !target->ActiveInHierarchy()) return false;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(target->transform);
  const engine::EventSystem* events = engine::ServiceIfAny<engine::EventSystem>();
  if (!rect || !events || engine::CanvasGroup::GroupAlpha(rect) < kShownAlpha) return false;
  const glm::vec2 at = engine::RectTransformUtility::WorldCenter(rect);
  const engine::GameObject* hit = events->Raycast(at).gameObject.Get();
  // The hit may be a part inside the target, such as a label; a hit elsewhere means something
  // covers the centre.
  if (!hit || !hit->transform->IsChildOf(rect)) return false;
  if (held) Lift();
  Tap(at);
  return true;
}

void AutoplayFinger::Hold(const glm::vec2& at, bool down) {
  // A tap under way keeps its own press and release.
  if (tapping) return;
  if (!down && !held) return;
  position = at;
  held = down;
  engine::Input::SetPointerNextFrame(position, held);
}

void AutoplayFinger::Lift() {
  if (!held) return;
  held = tapping = false;
  engine::Input::SetPointerNextFrame(position, false);
}

}  // namespace Kel
