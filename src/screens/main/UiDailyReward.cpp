#include "screens/main/UiDailyReward.h"

#include "config/KelConfig.h"
#include "frame/GameManager.h"
#include "frame/Popup_Confirm.h"
#include "frame/SimpleAnimation.h"
#include "frame/Utilities.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "progress/RewardChest.h"

namespace Kel {

using Brimel::Online;

ENGINE_DEFINE_TYPE(UiDailyReward, "UiDailyReward") {
  type.Required("button", &UiDailyReward::button);
  type.Required("label", &UiDailyReward::label);
  type.Field("animator", &UiDailyReward::animator);
  type.Field("chestPopup", &UiDailyReward::chestPopup);
}

namespace {

int DailyTimerId() {
  return KelConfig::DailyReward()->timerId;
}

}  // namespace

void UiDailyReward::Start() {
  interval = KelConfig::DailyReward()->interval;
  if (engine::Button* tapped = button.Get()) {
    const engine::Handle<UiDailyReward> self(this);
    tapped->onClick.Add([self] {
      if (self) self->OnClick();
    });
  }
  StartRoutine(Countdown());
}

engine::Routine UiDailyReward::Countdown() {
  for (;;) {
    Refresh();
    co_await engine::Wait::Seconds(1);
  }
}

void UiDailyReward::Refresh() {
  const int remaining = Online::Timer::GetRemainSeconds(DailyTimerId(), static_cast<float>(interval));
  if (remaining <= 0) {
    if (label) label->SetText(kReadyText);
    // Once: the clip is not restarted every second.
    if (animator) animator->PlayById(0, true);
  } else {
    if (label) label->SetText(Brimel::Utilities::TimeToString(remaining, 0));
    StopReadyAnimation();
  }
}

void UiDailyReward::StopReadyAnimation() {
  Brimel::SimpleAnimation* simple = animator.Get();
  engine::Animation* player = simple ? simple->target.Get() : nullptr;
  if (!player || !player->IsPlaying()) return;
  // A stopped clip leaves its last pose; the clip's first frame is the button at rest, so show that.
  player->Rewind();
  player->Sample();
  simple->Stop();
}

void UiDailyReward::OnClick() {
  Brimel::GameManager* game = Brimel::GameManager::Game();
  if (Online::Timer::GetRemainSeconds(DailyTimerId(), static_cast<float>(interval)) > 0) {
    if (auto* message = game->OpenPopup<Brimel::Popup_Confirm>())
      message->Setup(kNotReadyText, true, false, nullptr);
    return;
  }
  // One chest at a time: the countdown restarts only when it pays, so until then the reward is still
  // due and a second chest would pay it twice.
  if (openChest) return;
  // Until the chest popup covers the screen, a second tap must not open a second chest.
  if (button) button->SetInteractable(false);
  OpenChest();
  DelayCall(1, [this] {
    if (button) button->SetInteractable(true);
  });
}

void UiDailyReward::OpenChest() {
  const engine::TypeInfo* type = engine::TypeInfo::Find(chestPopup);
  if (!type || !type->IsA(Brimel::GameState::StaticType())) {
    engine::Log::Error("UiDailyReward.OnClick: there is no popup '{}' to give the daily chest", chestPopup);
    return;
  }
  Brimel::GameManager* game = Brimel::GameManager::Game();
  Brimel::GameState* popup = game->OpenPopup(*type);
  auto* chest = dynamic_cast<RewardChest*>(popup);
  if (!chest) {
    if (popup) {
      engine::Log::Error("UiDailyReward.OnClick: the popup '{}' holds no reward chest", chestPopup);
      game->ClosePopup(popup);
    }
    return;
  }
  // The countdown restarts only once the chest has paid: a chest left untaken (the back key, the game
  // quitting) is still due the next time. What it pays is written at once, not only at the next pause
  // or quit, and before the countdown, so that no crash between the two loses a chest.
  openChest = popup;
  const engine::Handle<UiDailyReward> self(this);
  const float length = static_cast<float>(interval);
  chest->SetupChest(KelConfig::DailyReward()->reward, kPlacement, [self, length] {
    Profile::SaveLocal();
    Online::Timer::Set(DailyTimerId(), length, 0);
    if (self) self->Refresh();
  });
}

}  // namespace Kel
