// Notification settings of one A/B variant, the daily reward and the gifts of a first session.
#pragma once

#include <string>
#include <vector>

#include "config/LocalNotificationItem.h"
#include "config/records/Rewards.h"

namespace Kel::Config {

struct Notifications {
  ENGINE_RECORD(Notifications)

 public:
  std::vector<LocalNotificationItem> items;
};

struct DailyReward {
  ENGINE_RECORD(DailyReward)

 public:
  int timerId = 1;
  int interval = 86400;  // seconds between two claims
  std::string notif;     // the reminder, "title|message"
  RewardData reward;
};

struct ProfilePreset {
  ENGINE_RECORD(ProfilePreset)

 public:
  int gems = 0;
  int keys = 0;
  int heroId = 0;
  int boostId = 0;
};

}  // namespace Kel::Config
