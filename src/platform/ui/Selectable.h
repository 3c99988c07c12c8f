// Selectable: the base of the UI controls (buttons, toggles, text input fields). It is interactable or
// not, and tints its target graphic with the colour of its state (normal, pressed, disabled), fading
// between them in real time. Canvas groups above it that are not interactable disable it too.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  ENGINE_RECORD(ColorBlock)

 public:
  Color normalColor = Color::White();
  Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color selectedColor = Color(0.96f, 0.96f, 0.96f, 1);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  ENGINE_OBJECT(Selectable, Component)

 public:
  enum class Transition { None = 0, ColorTint = 1 };
  ENGINE_NESTED_ENUM_NAMES(Transition, None, ColorTint)
  enum class State { Normal, Pressed, Selected, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Handle<Graphic> targetGraphic;
  ColorBlock colors;

  // The flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  void SetInteractable(bool value);
  State CurrentState() const;
  bool IsPressed() const { return pressed; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  // Jumps to the colour of the current state (no fade).
  void ApplyStateInstantly();
  virtual bool IsSelectedState() const { return false; }

 private:
  Color TargetTint(State state) const;

  bool pressed = false;
  State shownState = State::Normal;
  Color fadeFrom = Color::White();
  Color fadeTo = Color::White();
  float fadeTime = 0;
  bool fading = false;
};

}  // namespace engine
