/*
 * Runs one chest from tap to close. Setup stores the reward table and placement and attaches the
 * tap handler; Open then rolls, pays, tells the caller and schedules the way back. Until Setup has
 * run, a tap has no handler to reach Open.
 */
#include "screens/chests/Popup_Chest.h"

#include "frame/SimpleAnimation.h"
#include "frame/UiShowHide.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "progress/Rewards.h"
#include "screens/chests/ChestPayout.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Chest, "Popup_Chest") {
  type.Required("button", &Popup_Chest::button).Field("animator", &Popup_Chest::animator);
}

void Popup_Chest::Start() {
  Brimel::UiShowHide::ShowAll(transform);
}

Popup_Chest* Popup_Chest::Setup(const Config::RewardData& reward, const std::string& placement) {
  table = reward;
  itemId = placement;
  if (engine::Button* chest = button.Get()) {
    const engine::Handle<Popup_Chest> self(this);
    chest->onClick.Add([self] {
      if (self) self->Open();
    });
  }
  return this;
}

void Popup_Chest::SetupChest(const Config::RewardData& reward, const std::string& placement,
                             std::function<void()> onPaid) {
  // Stored before Setup attaches the tap, so the callback is in place by the time Open can run.
  paid = std::move(onPaid);
  Setup(reward, placement);
}

void Popup_Chest::Open() {
  engine::Button* chest = button.Get();
  // One chest, one roll: a second tap before the button knows it is spent finds it so.
  if (!chest || !chest->IsInteractable()) return;
  chest->SetInteractable(false);
  if (Brimel::SimpleAnimation* player = animator.Get()) player->PlayById(kOpenClip);
  ChestPayout::Pay(Rewards::GetResult(table), itemId);
  // Called after Pay, so the profile is already saved when the caller hears of it.
  if (paid) paid();
  DelayCall(kCloseDelay, [this] { Back(); });
}

}  // namespace Kel
