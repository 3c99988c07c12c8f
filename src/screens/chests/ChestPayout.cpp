/*
 * Credits one chest roll to the profile, then saves it, opens the rewards popup and plays the
 * unlock sound, in that order. Gems, keys, hero and boost are checked separately, so one roll can
 * pay several of them, and an amount or id of zero or less is skipped.
 */
#include "screens/chests/ChestPayout.h"

#include "config/KelFactory.h"
#include "frame/GameManager.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "progress/Profile.h"
#include "screens/chests/Popup_Rewards.h"
#include "services/AudioManager.h"
#include "services/KelAnalytics.h"

namespace Kel {

namespace {

// The ball on the playground changes at once to what the chest gave.
void ShowNewLook() {
  if (PlayGround* playground = PlayGround::Instance()) playground->ResetHero();
}

}  // namespace

void ChestPayout::Pay(const Rewards::Result& reward, const std::string& itemId) {
  if (reward.gems > 0) {
    Profile::EarnGems(reward.gems);
    KelAnalytics::SourceGem(kGate, reward.gems, itemId);
  }
  if (reward.keys > 0) {
    Profile::EarnKeys(reward.keys);
    KelAnalytics::SourceKey(kGate, reward.keys, itemId);
  }
  if (reward.hero > 0) {
    Profile::AddHero(reward.hero);
    // The new id is set in both PlayModel and the profile before the ball is reset.
    PlayModel::heroId = reward.hero;
    Profile::SetHero(reward.hero);
    ShowNewLook();
  }
  if (reward.boost > 0) {
    Profile::AddBoost(reward.boost);
    PlayModel::boostId = reward.boost;
    Profile::SetBoost(reward.boost);
    ShowNewLook();
  }
  Profile::SaveLocal();
  // The 1 is the delay in seconds before the popup's content appears.
  if (auto* popup = Brimel::GameManager::Game()->OpenPopup<Popup_Rewards>())
    popup->Setup(reward.gems, reward.hero, reward.boost, 1, reward.keys);
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().unlockChest, 1);
}

}  // namespace Kel
