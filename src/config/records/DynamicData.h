// DynamicData: the half of the game configuration that the remote configuration replaces. Each list
// holds one variant per A/B group. Its JSON is the remote configuration's wire format.
#pragma once

#include <vector>

#include "config/records/AdPlaces.h"
#include "config/records/Combo.h"
#include "config/records/Difficulty.h"
#include "config/records/Gameplay.h"
#include "config/records/Notifications.h"
#include "config/records/Rewards.h"
#include "config/records/Update.h"

namespace Kel::Config {

struct DynamicData {
  ENGINE_RECORD(DynamicData)

 public:
  Update update;
  Socials socials;
  std::vector<Gameplay> gameplay{1};
  std::vector<Difficulty> difficulty{1};
  std::vector<Combo> combo{1};
  std::vector<Shop> shop{1};
  std::vector<Rewards> rewards{1};
  std::vector<AdPlaces> advertises{1};
  std::vector<Notifications> notification{1};
  std::vector<DailyReward> dailyReward{1};
  std::vector<ProfilePreset> profilePreset{1};
};

}  // namespace Kel::Config
