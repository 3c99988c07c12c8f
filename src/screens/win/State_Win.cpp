/*
 * Shows the result of a won level and pays it out. Start fills the screen from PlayModel::result
 * and picks either the claim offer or the plain next button; Appear reveals it after the finish
 * shot. Claim multiplies the gems inside that shared result, so Back pays the right amount without
 * knowing whether a claim took place. Back pays first and animates afterwards, and GoHome ends the
 * screen.
 */
#include "screens/win/State_Win.h"

#include <string>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/ButtonEx.h"
#include "frame/GameManager.h"
#include "frame/UiShowHide.h"
#include "frame/Vibration.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "progress/Settings.h"
#include "screens/Game.h"
#include "screens/main/State_Main.h"
#include "screens/main/UiGemBalance.h"
#include "screens/views/UiKeysView.h"
#include "services/AudioManager.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"

namespace Kel {

ENGINE_DEFINE_TYPE(State_Win, "State_Win") {
  type.Field("rewardGemsHolder", &State_Win::rewardGemsHolder)
      .Field("adButton", &State_Win::adButton)
      .Field("noButton", &State_Win::noButton)
      .Field("nextButton", &State_Win::nextButton)
      .Field("rewardCount", &State_Win::rewardCount)
      .Field("keysLabel", &State_Win::keysLabel)
      .Field("titleLabel", &State_Win::titleLabel)
      .Field("balance", &State_Win::balance)
      .Field("keySlots", &State_Win::keySlots);
}

namespace {

// Switches the button's whole object, and accepts null so that a button the scene leaves
// unassigned is simply skipped.
void SetButtonActive(engine::Button* button, bool active) {
  if (button) button->gameObject->SetActive(active);
}

}  // namespace

void State_Win::Start() {
  const Rewards::Result& result = PlayModel::result;
  if (engine::GameObject* holder = rewardGemsHolder.Get()) holder->SetActive(result.gems > 0);
  // Without gems there is nothing to multiply, so even a player above the advert level gets the
  // next button instead.
  offered = result.gems > 0 && Profile::Level() >= KelConfig::AdPlaces()->rewardedMinLevel;
  // The click handlers hold a handle, not `this`: a click that arrives after the screen is gone
  // finds null and does nothing.
  engine::Handle<State_Win> self(this);
  if (engine::Button* next = nextButton.Get()) {
    SetButtonActive(next, !offered);
    next->onClick.Add([self] {
      if (State_Win* screen = self.Get()) screen->Back();
    });
  }
  if (engine::Button* claim = adButton.Get()) {
    SetButtonActive(claim, offered);
    Brimel::ButtonEx::SetText(claim, "CLAIM x" + std::to_string(KelConfig::AdPlaces()->winClaim.reward));
    claim->onClick.Add([self] {
      if (State_Win* screen = self.Get()) screen->Claim();
    });
  }
  if (engine::Button* no = noButton.Get()) {
    SetButtonActive(no, offered);
    no->onClick.Add([self] {
      if (State_Win* screen = self.Get()) screen->Back();
    });
  }
  // The level index counts from zero: index 4 reads "Level 5 complete!".
  if (engine::Text* title = titleLabel.Get())
    title->SetText("Level " + std::to_string(PlayModel::level.index + 1) + " complete!");
  ShowReward();
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().win, 1);
  if (Settings::Vibration()) Brimel::Vibration::Vibrate(KelConfig::StaticData().vibration.win);
  StartRoutine(Appear());
}

engine::Routine State_Win::Appear() {
  co_await engine::Wait::Seconds(kShotSeconds);
  // Show is not awaited and gets no callback here, so the reveal below follows whatever becomes of
  // the interstitial.
  KelAd::Show(KelAd::Place(&Config::AdPlaces::winInterest));
  Brimel::UiShowHide::ShowAll(transform);
  // The reward counts up from nothing in front of the player, and again to the claimed amount.
  if (engine::GameObject* count = rewardCount.Get()) count->SetActive(true);
}

void State_Win::ShowReward() {
  const Rewards::Result& result = PlayModel::result;
  if (engine::Text* keys = keysLabel.Get()) {
    keys->gameObject->SetActive(result.keys > 0);
    keys->SetText("+" + std::to_string(result.keys));
  }
}

void State_Win::Claim() {
  engine::Button* claim = adButton.Get();
  if (!claim || leaving) return;
  // Disabled before the advert is asked for, so a second tap cannot start another one; only a
  // failed advert enables it again.
  claim->SetInteractable(false);
  auto place = KelAd::Place(&Config::AdPlaces::winClaim);
  engine::Handle<State_Win> self(this);
  KelAd::Show(place, [self, place](bool success) {
    State_Win* screen = self.Get();
    if (!screen) return;
    engine::Button* button = screen->adButton.Get();
    if (!success) {
      if (button) button->SetInteractable(true);
      return;
    }
    // Changes the shared result itself: 20 gems with a reward factor of 3 become 60, and Back
    // later pays 60.
    PlayModel::result.gems *= place->reward;
    KelAnalytics::SourceGem("ad", PlayModel::result.gems, place->name);
    screen->ShowReward();
    SetButtonActive(button, false);
    SetButtonActive(screen->noButton.Get(), false);
    if (engine::Button* next = screen->nextButton.Get()) {
      SetButtonActive(next, true);
      // Start switched this button off when it made the offer, so it needs a reveal of its own.
      Brimel::UiShowHide::ShowAll(next->transform);
    }
  });
}

void State_Win::Back() {
  if (leaving) return;
  // Set before anything is paid: the screen stays up during the home delay, and a second press or
  // the back key must not pay again.
  leaving = true;
  for (engine::Button* button : {adButton.Get(), noButton.Get(), nextButton.Get()})
    if (button) button->SetInteractable(false);
  const Rewards::Result& result = PlayModel::result;
  Profile::EarnKeys(result.keys);
  Profile::EarnGems(result.gems);
  PlayModel::resultPaid = true;
  // The reward is kept the moment it is paid, not only at the next pause or quit.
  Profile::SaveLocal();
  KelAnalytics::SourceKey("win", result.keys, "win");
  KelAnalytics::SourceGem("win", result.gems, "win");
  engine::Time::SetTimeScale(1);
  if (result.gems <= 0) {
    // With no gems there is no pause and nothing flies, though any keys have been paid above.
    DelayCall(0, GoHome);
    return;
  }
  // Paid gems hold the screen for a moment: they fly into the balance, and the keys into their slots.
  if (UiGemBalance* gems = balance.Get()) {
    engine::GameObject* holder = rewardGemsHolder.Get();
    gems->FlyIn(holder ? dynamic_cast<engine::RectTransform*>(holder->transform) : nullptr, result.gems);
  }
  // FlyIn expects the profile to hold the keys already, so it must come after EarnKeys.
  if (UiKeysView* slots = keySlots.Get()) {
    engine::Text* keys = keysLabel.Get();
    slots->FlyIn(keys ? dynamic_cast<engine::RectTransform*>(keys->transform) : nullptr, result.keys);
  }
  DelayCall(kHomeDelay, GoHome);
}

// Static, so it relies on no member of the screen it closes.
void State_Win::GoHome() {
  Game* game = Game::Instance();
  game->ClosePopup(true);
  game->OpenState<State_Main>(true);
}

}  // namespace Kel
