/*
 * Turns one key into one chest reward. A tap passes two checks, for a key and for a chest still
 * closed, then the key is spent and reported, the roll is paid, and the owner's callback runs
 * last.
 */
#include "screens/chests/UiChestItem.h"

#include "config/KelConfig.h"
#include "frame/SimpleAnimation.h"
#include "platform/reflect/Fields.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "progress/Profile.h"
#include "progress/Rewards.h"
#include "screens/chests/ChestPayout.h"
#include "services/KelAnalytics.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiChestItem, "UiChestItem") {
  type.Required("button", &UiChestItem::button).Field("animator", &UiChestItem::animator);
}

int UiChestItem::TotalOpened() {
  return engine::Prefs::GetInt(kTotalOpenedKey, 0);
}

void UiChestItem::SetTotalOpened(int value) {
  engine::Prefs::SetInt(kTotalOpenedKey, value);
}

void UiChestItem::Setup(std::function<void()> onOpen) {
  opened = std::move(onOpen);
  if (engine::Button* tapped = button.Get()) {
    const engine::Handle<UiChestItem> self(this);
    tapped->onClick.Add([self] {
      if (self) self->Open();
    });
  }
}

void UiChestItem::Open() {
  // Without a key the chest stays closed and tappable, so it can still be opened once more keys
  // arrive.
  if (Profile::Keys() <= 0) return;
  // A chest opens once, however its tap arrives.
  if (const engine::Button* tapped = button.Get(); tapped && !tapped->IsInteractable()) return;
  SetTotalOpened(TotalOpened() + 1);
  // Spent before the payout, so keys from the chest are added to what remains: holding 1 and
  // winning 2 ends with 2.
  Profile::SpendKeys(1);
  KelAnalytics::SinkKey(ChestPayout::kGate, 1, kItemId);
  if (engine::Button* tapped = button.Get()) tapped->SetInteractable(false);
  if (Brimel::SimpleAnimation* player = animator.Get()) player->PlayById(kOpenClip);
  ChestPayout::Pay(Rewards::GetResult(KelConfig::Rewards()->chests), kItemId);
  // The spent key and the count are on disk with the reward.
  engine::Prefs::Save();
  // The board reads the key count in this callback, so it must follow the payout.
  if (opened) opened();
}

}  // namespace Kel
