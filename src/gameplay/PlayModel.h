// PlayModel: the one record of the level attempt being prepared or played: the level and its colours,
// the hero and boost, the attempt's counters, the reward a win pays and the hooks through which the
// playing screen reports a win or a loss. Lives for the run; nothing of it is saved.
#pragma once

#include <functional>

#include "gameplay/LevelModel.h"
#include "progress/Rewards.h"

namespace Kel {

class PlayModel {
 public:
  // The counters of the current attempt.
  struct Stats {
    int totalGems = 0;  // gems placed in the level
    int grabGems = 0;   // gems the hero collected
    int totalKeys = 0;  // keys placed in the level
    float combo = 0;    // 0: no combo
    bool isImortal = false;
    int totalObstaclesCount = 0;  // the end obstacle not counted
    int killObstacles = 0;        // obstacles exploded so far
  };

  // Reserved per-attempt reward record.
  struct RewardModel {};

  // A hook handed a continuation: the action to run once the hook's owner is done.
  using AskHandler = std::function<void(std::function<void(bool)>)>;
  using DoneHandler = std::function<void(std::function<void()>)>;

  static Stats stats;
  static LevelModel level;
  static RewardModel reward;
  static inline AskHandler onLeave;   // reserved
  static inline AskHandler onLosing;  // reserved
  static inline DoneHandler onLosed;  // raised when the attempt is lost
  static inline DoneHandler onWin;    // raised when the level is won
  static inline int heroId = 0;
  static inline int boostId = 0;
  static inline int themeId = 0;  // the theme whose turning speed the playground uses
  static Rewards::Result result;
  // The level was won and `result` paid into the profile (the win screen sets it). The reward is rolled
  // before play, so `result` alone says nothing about how the attempt ended.
  static inline bool resultPaid = false;

  // New counters, level and reward records, hero 0, no hooks and nothing paid; boostId, themeId and
  // result stay.
  static void Reset();
  // Adds the gems collected in the attempt to the reward a win pays.
  static void Finished();
};

}  // namespace Kel
