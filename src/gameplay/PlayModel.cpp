/*
 * Defines the static records shared by everything that prepares or plays an attempt; Reset
 * overwrites them, so fill in new values only after it.
 */
#include "gameplay/PlayModel.h"

namespace Kel {

PlayModel::Stats PlayModel::stats;
LevelModel PlayModel::level;
PlayModel::RewardModel PlayModel::reward;
Rewards::Result PlayModel::result;

void PlayModel::Reset() {
  heroId = 0;
  stats = Stats{};
  level = LevelModel{};
  reward = RewardModel{};
  onWin = nullptr;
  onLosed = nullptr;
  onLosing = nullptr;
  onLeave = nullptr;
  resultPaid = false;
}

void PlayModel::Finished() {
  result.gems += stats.grabGems;
}

}  // namespace Kel
