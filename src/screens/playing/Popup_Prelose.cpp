/*
 * Counts down a revive offer and reports the outcome once, through Close. Setup starts the timer
 * and Update runs it to zero, which declines. WatchAdvert halts the countdown by disabling the
 * component; success leads to Revive, which swaps the panels and leaves the final answer to a
 * later Close, while failure resumes the countdown where it stopped.
 */
#include "screens/playing/Popup_Prelose.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "config/KelConfig.h"
#include "frame/UiShowHide.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "services/KelAd.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Prelose, "Popup_Prelose") {
  type.Required("offerContent", &Popup_Prelose::offerContent);
  type.Required("readyContent", &Popup_Prelose::readyContent);
  type.Required("progress", &Popup_Prelose::progress);
  type.Required("adButton", &Popup_Prelose::adButton);
  type.Field("secondsLabel", &Popup_Prelose::secondsLabel);
  type.Field("skipButton", &Popup_Prelose::skipButton);
  type.Field("continueButton", &Popup_Prelose::continueButton);
}

namespace {

// The advert place's `reward` value serves as the length of the offer in seconds.
float OfferLength() {
  return KelAd::Place(&Config::AdPlaces::prelose)->reward;
}

}  // namespace

void Popup_Prelose::Awake() {
  if (offerContent) offerContent->SetActive(true);
  if (readyContent) readyContent->SetActive(false);
}

Popup_Prelose* Popup_Prelose::Setup(std::function<void(bool)> callback) {
  callbackFunc = std::move(callback);
  timer = OfferLength();
  const engine::Handle<Popup_Prelose> self(this);
  if (adButton)
    adButton->onClick.Add([self] {
      if (self) self->WatchAdvert();
    });
  if (skipButton)
    skipButton->onClick.Add([self] {
      if (self) self->Close(false);
    });
  if (continueButton)
    continueButton->onClick.Add([self] {
      if (self) self->Close(true);
    });
  ShowTime();
  return this;
}

void Popup_Prelose::Start() {
  Brimel::UiShowHide::ShowAll(transform);
}

void Popup_Prelose::Update() {
  // Unscaled time keeps the countdown at real speed whatever the game's time scale is.
  timer -= engine::Time::UnscaledDeltaTime();
  if (timer > 0) {
    ShowTime();
    return;
  }
  Close(false);
}

void Popup_Prelose::ShowTime() {
  const float length = OfferLength();
  // With a length of 5 and 2.3 seconds left, the ring is filled to 0.46 and the label reads 3. A
  // length of 0 gives an empty ring instead of a division by zero.
  if (progress) progress->SetFillAmount(length > 0 ? timer / length : 0);
  if (secondsLabel) secondsLabel->SetText(std::to_string(static_cast<int>(std::ceil(std::max(timer, 0.0f)))));
}

void Popup_Prelose::WatchAdvert() {
  // Stops Update, so the offer cannot run out behind the advert.
  SetEnabled(false);
  if (adButton) adButton->interactable = false;
  const engine::Handle<Popup_Prelose> self(this);
  KelAd::Show(KelAd::Place(&Config::AdPlaces::prelose), [self](bool success) {
    // The popup may be gone by the time the advert reports back.
    if (!self) return;
    if (success) {
      self->Revive();
      return;
    }
    self->SetEnabled(true);
    if (self->adButton) self->adButton->interactable = true;
  });
}

void Popup_Prelose::Revive() {
  revived = true;
  engine::Time::SetTimeScale(1);
  // Keeps the countdown from ever declining a revive already granted, even if the component is
  // enabled again.
  timer = std::numeric_limits<float>::max();
  if (Hero* hero = PlayGround::GetHero()) hero->Revived();
  if (readyContent) readyContent->SetActive(true);
  if (offerContent) Brimel::UiShowHide::HideAll(offerContent->transform);
  if (readyContent) Brimel::UiShowHide::ShowAll(readyContent->transform);
}

void Popup_Prelose::Close(bool keepmove) {
  // The countdown, the buttons and the back key can each ask to close; the first one decides what
  // the callback is told.
  if (closing) return;
  closing = true;
  Brimel::GameState::Back();
  SetEnabled(false);
  engine::Time::SetTimeScale(1);
  if (callbackFunc) callbackFunc(keepmove);
}

void Popup_Prelose::Back() {
  // Once the advert has paid for the revive, the back key plays on as the continue button does: the
  // revived hero waits for that and would be left standing by a decline.
  Close(revived);
}

}  // namespace Kel
