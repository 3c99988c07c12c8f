/*
 * Collects a star rating and acts on it when the player sends it. A star's message passes through
 * SetRateText to SetRate, which stores the rating in Rateus, brings out the send button and
 * redraws the stars. Sending and closing share Back, whose flag lets the opener's handler run
 * once.
 */
#include "screens/rateus/Popup_Rateus.h"

#include "frame/ButtonEx.h"
#include "frame/MonoEx.h"
#include "frame/UiShowHide.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "screens/boot/SocialAndSharing.h"
#include "screens/rateus/Rateus.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Rateus, "Popup_Rateus") {
  type.Required("stars", &Popup_Rateus::stars);
  type.Required("closeButton", &Popup_Rateus::closeButton);
  type.Required("sendButton", &Popup_Rateus::sendButton);
  type.Message("SetRate", &Popup_Rateus::SetRateText);
}

Popup_Rateus* Popup_Rateus::Setup(std::function<void()> onClose) {
  onCloseFunc = std::move(onClose);
  return this;
}

void Popup_Rateus::Start() {
  UpdateVisual();
  const engine::Handle<Popup_Rateus> self(this);
  if (engine::Button* send = sendButton.Get()) {
    // Hidden until a star is tapped in this popup, even if a rating stored earlier already lights
    // some stars.
    send->gameObject->SetActive(false);
    send->onClick.Add([self] {
      if (Popup_Rateus* popup = self.Get()) popup->OnSend();
    });
  }
  if (engine::Button* close = closeButton.Get()) {
    close->onClick.Add([self] {
      if (Popup_Rateus* popup = self.Get()) popup->Back();
    });
  }
  Brimel::UiShowHide::ShowAll(transform);
}

void Popup_Rateus::SetRateText(const std::string& value) {
  // Counts below 1 are refused before they can replace the stored rating.
  const int stars = Brimel::MonoEx::ToInt(std::string_view(value), 0);
  if (stars < 1) {
    engine::Log::Error("Popup_Rateus.SetRate: '{}' is no star count", value);
    return;
  }
  SetRate(stars);
}

void Popup_Rateus::SetRate(int value) {
  Rateus::SetCurrent(value);
  if (engine::Button* send = sendButton.Get()) {
    // Read before the button is activated, so changing the rating later does not play its entrance
    // again.
    const bool appears = !send->gameObject->ActiveSelf();
    send->gameObject->SetActive(true);
    // It was not enabled when the popup showed its elements, so it comes in now.
    if (appears) Brimel::UiShowHide::ShowAll(send->transform);
  }
  if (engine::Button* close = closeButton.Get()) Brimel::ButtonEx::SetText(close, "LATER");
  UpdateVisual();
}

void Popup_Rateus::UpdateVisual() {
  const int current = Rateus::Current();
  // A rating of 3 lights the stars at 0, 1 and 2.
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::GameObject* star = stars[i].Get()) star->SetActive(static_cast<int>(i) < current);
}

void Popup_Rateus::Back() {
  // The close button, the send button and the back key may all ask in one frame; one close counts.
  if (closing) return;
  closing = true;
  GameState::Back();
  if (onCloseFunc) {
    // Moved to a local so the function stays alive if running it takes this popup away.
    const std::function<void()> handler = std::move(onCloseFunc);
    handler();
  }
}

void Popup_Rateus::OnSend() {
  // A send tap after the popup has closed must not open the review page. Past Back, no member of
  // the popup is read, so the rating check holds up even if the handler has removed it.
  if (closing) return;
  Back();
  if (Rateus::Current() >= kReviewFrom) SocialAndSharing::OpenReviewPage();
}

}  // namespace Kel
