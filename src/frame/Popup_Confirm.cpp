/*
 * Wires the buttons to Close, fits the panel to its message and reports the answer once. Setup and
 * SetText come before Start, which measures the label they change. The buttons and the back step
 * all end in Close, which sends the screen back first and runs the handler afterwards.
 */
#include "frame/Popup_Confirm.h"

#include <algorithm>

#include "frame/TextFormat.h"
#include "frame/TransformEx.h"
#include "frame/UiShowHide.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(Popup_Confirm, "Popup_Confirm") {
  type.Field("minHeight", &Popup_Confirm::minHeight);
  type.Field("maxHeight", &Popup_Confirm::maxHeight);
  type.Field("buttonSize", &Popup_Confirm::buttonSize);
  type.Required("panel", &Popup_Confirm::panel);
  type.Required("descLabel", &Popup_Confirm::descLabel);
  type.Required("okButton", &Popup_Confirm::okButton);
  type.Required("cancelButton", &Popup_Confirm::cancelButton);
  type.Field("backgroundCancelButton", &Popup_Confirm::backgroundCancelButton);
}

Popup_Confirm* Popup_Confirm::Setup(bool displayOkButton, bool displayCancelButton,
                                    std::function<void(bool)> callback) {
  callbackFunc = std::move(callback);
  // The listeners hold a handle and test it on the click, so a click does nothing once the handle
  // is empty.
  const engine::Handle<Popup_Confirm> self(this);
  const auto closeWith = [self](bool isok) {
    return [self, isok] {
      if (self) self->Close(isok);
    };
  };
  engine::Button* ok = okButton.Get();
  engine::Button* cancel = cancelButton.Get();
  if (ok) {
    ok->gameObject->SetActive(displayOkButton);
    ok->onClick.Add(closeWith(true));
  }
  if (cancel) {
    cancel->gameObject->SetActive(displayCancelButton);
    cancel->onClick.Add(closeWith(false));
  }
  // A tap on the background counts as cancel, and only when cancelling is offered.
  if (displayCancelButton && backgroundCancelButton) backgroundCancelButton->onClick.Add(closeWith(false));
  // A lone button sits in the middle of the panel.
  if (ok && cancel && displayOkButton != displayCancelButton) {
    engine::RectTransform* lone = (displayOkButton ? ok : cancel)->GetRectTransform();
    if (lone) lone->SetAnchoredPosition({0, lone->AnchoredPosition().y});
  }
  if (displayOkButton && descLabel) {
    engine::RectTransform* label = descLabel->GetRectTransform();
    // Lifts the label's bottom edge to make room for the buttons: with the default buttonSize, an
    // offset of 20 becomes 75.
    TransformEx::SetEdge(label, engine::RectEdge::Bottom, label->OffsetMin().y + buttonSize);
  }
  return this;
}

Popup_Confirm* Popup_Confirm::SetText(std::string_view desc) {
  if (engine::Text* label = descLabel.Get()) label->SetText(desc);
  return this;
}

Popup_Confirm* Popup_Confirm::SetText(std::string_view desc, const std::vector<std::string>& args) {
  return SetText(TextFormat::Format(desc, args));
}

Popup_Confirm* Popup_Confirm::Setup(std::string_view desc, bool displayOkButton, bool displayCancelButton,
                                    std::function<void(bool)> callback) {
  Setup(displayOkButton, displayCancelButton, std::move(callback));
  // Even with no args the text goes through Format, so "{{" shows as one brace while "{0}" stays
  // as written.
  return SetText(desc, {});
}

void Popup_Confirm::Start() {
  engine::Text* label = descLabel.Get();
  engine::RectTransform* labelRect = label ? label->GetRectTransform() : nullptr;
  if (labelRect && panel) {
    const float bottom = labelRect->OffsetMin().y;
    const float top = labelRect->OffsetMax().y;  // zero or negative for an inset
    // With a bottom offset of 75, a text 120 high and a top offset of -20 the height is 215. A
    // text 400 high gives 495, which the default maximum cuts to 450.
    const float height = bottom + label->PreferredHeight() - top;
    panel->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, std::clamp(height, minHeight, maxHeight));
  }
  UiShowHide::ShowAll(transform);
}

void Popup_Confirm::Close(bool isok) {
  // Listeners are added by every Setup, so one tap may ask more than once.
  if (closing) return;
  // Set before the back step and the handler, so a Close reached again from either returns at
  // once.
  closing = true;
  // The base version is named because Back is overridden here to call Close, which would now
  // return without closing the screen.
  GameState::Back();
  if (callbackFunc) {
    // Calls a copy, so the function outlives the call even if the handler replaces callbackFunc or
    // destroys the popup.
    const std::function<void(bool)> callback = callbackFunc;
    callback(isok);
  }
}

void Popup_Confirm::Back() {
  Close(false);
}

}  // namespace Brimel
