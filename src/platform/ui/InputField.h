// InputField: a one-line text entry. A tap focuses it (and asks the platform for text input, which shows
// the phone's keyboard); typed text is appended, Backspace removes the last character, Enter or a tap
// elsewhere ends the edit with `onEndEdit`. The label shows the text with a blinking caret while
// focused; the placeholder shows while the text is empty.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/reflect/EnumNames.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  ENGINE_OBJECT(InputField, Selectable)

 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1, Alphanumeric = 2, Pin = 3 };
  ENGINE_NESTED_ENUM_NAMES(ContentType, Standard, IntegerNumber, Alphanumeric, Pin)

  std::string text;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  int characterLimit = 0;  // in characters; 0 = no limit
  ContentType contentType = ContentType::Standard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  bool IsFocused() const { return focused; }
  void ActivateInputField();
  void DeactivateInputField();
  void SetText(std::string_view value);
  void SetTextWithoutNotify(std::string_view value);
  // Appends typed text through the content filter and the character limit; true when anything changed.
  bool Append(std::string_view typed);
  // Removes the last character; true when there was one.
  bool Backspace();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  bool IsSelectedState() const override { return focused; }

 private:
  bool Accepts(char32_t c, size_t position) const;
  void RefreshLabel();

  bool focused = false;
  float blinkTime = 0;
  bool caretShown = false;
};

}  // namespace engine
