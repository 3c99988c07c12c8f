// Rewards: rolls every random reward of the game (a won level, a chest of the board, the daily chest)
// from a reward table of the configuration. Each pack of the table is one draw of a ticket from a bag
// of 100: key, gem, hero and boost tickets by their chances, the rest empty. Draws use the engine's
// global generator, so rolls do not repeat between runs.
#pragma once

#include "config/records/Rewards.h"

namespace Kel {

class Rewards {
 public:
  // What a roll gives; 0 or less means none (so hero 0 and boost 0 are never a reward).
  struct Result {
    ENGINE_RECORD(Result)

   public:
    int keys = 0;
    int gems = 0;
    int hero = 0;   // hero id
    int boost = 0;  // boost id
    bool Exist() const { return keys > 0 || gems > 0 || hero > 0 || boost > 0; }
  };

  static Result GetResult(const Config::RewardData& model);
  // A random hero (boost) id the player does not own, or 0 when they own them all.
  static int GetHero();
  static int GetHole();
};

}  // namespace Kel
