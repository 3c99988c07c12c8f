/*
 * Keeps a UTF-8 string edited at its end, and mirrors it into a label and a placeholder. While
 * focused, Update feeds the frame's typed text to Append, which filters it through Accepts. Each
 * path that changes the text ends in RefreshLabel, before onValueChanged is raised. Focus goes
 * through the EventSystem when there is one, and OnSelect and OnDeselect do the actual switch.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/core/Utf8.h"
#include "platform/input/Input.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/EventSystem.h"

namespace engine {

ENGINE_DEFINE_TYPE(InputField, "InputField") {
  type.Field("text", &InputField::text);
  type.Field("textComponent", &InputField::textComponent);
  type.Field("placeholder", &InputField::placeholder);
  type.Field("characterLimit", &InputField::characterLimit);
  type.Field("contentType", &InputField::contentType);
}

namespace {
constexpr float kBlinkPeriod = 1.0f;  // caret on for the first half, off for the second
}

void InputField::Start() {
  RefreshLabel();
}

bool InputField::Accepts(char32_t c, size_t position) const {
  const bool digit = c >= '0' && c <= '9';
  switch (contentType) {
    case ContentType::IntegerNumber:
      // The position counts the characters already kept, so a minus passes only as the first one:
      // "-5" is kept whole, "5-" becomes "5".
      return digit || (c == '-' && position == 0);
    case ContentType::Pin:
      return digit;
    case ContentType::Alphanumeric:
      return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case ContentType::Standard:
    default:
      // Control characters, line breaks among them, and DEL are dropped.
      return c >= 0x20 && c != 0x7F;
  }
}

bool InputField::Append(std::string_view typed) {
  bool changed = false;
  size_t count = Utf8::CodePointCount(text);
  for (size_t i = 0; i < typed.size();) {
    const char32_t c = Utf8::Next(typed, i);
    // The test for a positive limit comes first, as a negative one would turn huge in the cast.
    // With limit 3, IntegerNumber and text "12", typing "a34" skips the "a", adds "3" and stops at
    // "4".
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(c, count)) continue;
    Utf8::Append(text, c);
    ++count;
    changed = true;
  }
  if (changed) {
    RefreshLabel();
    onValueChanged.Invoke(text);
  }
  return changed;
}

bool InputField::Backspace() {
  if (text.empty()) return false;
  // Cuts at a code point boundary, so a two-byte "é" goes whole and no broken UTF-8 stays behind.
  text.resize(Utf8::PreviousBoundary(text, text.size()));
  RefreshLabel();
  onValueChanged.Invoke(text);
  return true;
}

void InputField::SetTextWithoutNotify(std::string_view value) {
  text.clear();
  // The same filter and limit as typing, so a stored value cannot exceed what the field accepts.
  size_t count = 0;
  for (size_t i = 0; i < value.size();) {
    const char32_t c = Utf8::Next(value, i);
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(c, count)) continue;
    Utf8::Append(text, c);
    ++count;
  }
  RefreshLabel();
}

void InputField::SetText(std::string_view value) {
  const std::string before = text;
  SetTextWithoutNotify(value);
  // Compared after filtering: setting "12a" on a Pin field that holds "12" raises no event.
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (EventSystem* events = ServiceIfAny<EventSystem>()) {
    events->SetSelectedGameObject(gameObject);
  } else {
    OnSelect();
  }
}

void InputField::DeactivateInputField() {
  if (!focused) return;
  EventSystem* events = ServiceIfAny<EventSystem>();
  // The selection is cleared only if this field holds it, so another object's selection survives.
  if (events && events->CurrentSelectedGameObject() == gameObject) {
    events->SetSelectedGameObject(nullptr);
  } else {
    OnDeselect();
  }
}

void InputField::OnSelect() {
  if (focused) return;
  focused = true;
  blinkTime = 0;
  Input::SetTextInputActive(true);
  RefreshLabel();
}

void InputField::OnDeselect() {
  if (!focused) return;
  // Cleared before onEndEdit runs, so a listener that deactivates the field again returns at once
  // and the event is not repeated.
  focused = false;
  Input::SetTextInputActive(false);
  RefreshLabel();
  onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Typed text is taken before Enter is checked, so characters arriving in the same frame still
  // reach onEndEdit.
  if (!Input::TypedText().empty()) Append(Input::TypedText());
  if (Input::GetKeyDown(Key::Backspace)) Backspace();
  if (Input::GetKeyDown(Key::Enter)) {
    DeactivateInputField();
    return;
  }
  blinkTime += Time::UnscaledDeltaTime();
  // At 0.3 s the caret is on, at 0.7 s off, at 1.2 s on again; the label is rebuilt only when this
  // flips.
  const bool shown = std::fmod(blinkTime, kBlinkPeriod) < kBlinkPeriod / 2;
  if (shown != caretShown) RefreshLabel();
}

void InputField::RefreshLabel() {
  caretShown = focused && std::fmod(blinkTime, kBlinkPeriod) < kBlinkPeriod / 2;
  if (Text* label = textComponent.Get()) {
    label->text = text;
    // The caret goes into the label's copy only, never into the field's own text.
    if (caretShown) label->text += '|';
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

}  // namespace engine
