/*
 * Derives a control's state from its flags and moves the target graphic's tint toward that state's
 * colour. Pointer events and SetInteractable only change flags; Update compares the resulting
 * state with the one last shown and starts a fade when they differ. Enabling and disabling skip
 * the fade.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

ENGINE_DEFINE_TYPE(ColorBlock, "ColorBlock") {
  type.Field("normalColor", &ColorBlock::normalColor);
  type.Field("highlightedColor", &ColorBlock::highlightedColor);
  type.Field("pressedColor", &ColorBlock::pressedColor);
  type.Field("selectedColor", &ColorBlock::selectedColor);
  type.Field("disabledColor", &ColorBlock::disabledColor);
  type.Field("colorMultiplier", &ColorBlock::colorMultiplier);
  type.Field("fadeDuration", &ColorBlock::fadeDuration);
}

ENGINE_DEFINE_TYPE(Selectable, "Selectable") {
  type.Field("interactable", &Selectable::interactable);
  type.Field("transition", &Selectable::transition);
  type.Field("targetGraphic", &Selectable::targetGraphic);
  type.Field("colors", &Selectable::colors);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::GroupsAllowInteraction(transform);
}

void Selectable::SetInteractable(bool value) {
  interactable = value;
  // A press cut short by disabling must not show again when the control is re-enabled.
  if (!value) pressed = false;
}

// The order is the priority: disabled hides a press, and a press hides selection.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed) return State::Pressed;
  if (IsSelectedState()) return State::Selected;
  return State::Normal;
}

Color Selectable::TargetTint(State state) const {
  Color c = colors.normalColor;
  if (state == State::Pressed) c = colors.pressedColor;
  if (state == State::Selected) c = colors.selectedColor;
  if (state == State::Disabled) c = colors.disabledColor;
  return c * colors.colorMultiplier;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ApplyStateInstantly();
}

void Selectable::OnDisable() {
  // Cleared first, because the state applied next is computed from it.
  pressed = false;
  ApplyStateInstantly();
}

void Selectable::ApplyStateInstantly() {
  // Recording the state and ending the fade keeps the next Update from animating over the tint set
  // here.
  shownState = CurrentState();
  fading = false;
  if (Graphic* graphic = targetGraphic.Get(); graphic && transition == Transition::ColorTint)
    graphic->tint = TargetTint(shownState);
}

void Selectable::Update() {
  if (transition != Transition::ColorTint) return;
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  // Polled each frame, so a change in a canvas group above is noticed without any notification.
  const State state = CurrentState();
  if (state != shownState) {
    shownState = state;
    // Starting from the tint now on screen lets a fade interrupted halfway turn round without a
    // jump.
    fadeFrom = graphic->tint;
    fadeTo = TargetTint(state);
    fadeTime = 0;
    fading = true;
  }
  if (!fading) return;
  fadeTime += Time::UnscaledDeltaTime();
  // A duration of 0.1 s with frames of 0.02 s gives steps of 0.2; a duration of zero finishes in
  // this same frame and avoids the division.
  const float t = colors.fadeDuration > 0 ? fadeTime / colors.fadeDuration : 1;
  graphic->tint = t >= 1 ? fadeTo : Color::Lerp(fadeFrom, fadeTo, t);
  if (t >= 1) fading = false;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsInteractable()) return;
  pressed = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  // Interactability is not checked, so a control disabled during a press is still released.
  if (eventData.button != PointerButton::Left) return;
  pressed = false;
}

}  // namespace engine
