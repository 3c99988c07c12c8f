// RewardChest: what a popup holding one chest of a reward table offers whoever opens it. The player
// opens the chest, the popup rolls the table and pays the result into the profile. The daily-reward
// button opens such a popup by its type name and sets it up through this, so it need not know the
// popup's class.
#pragma once

#include <functional>
#include <string>

#include "config/records/Rewards.h"

namespace Kel {

class RewardChest {
 public:
  // `reward` is the table the chest rolls, `placement` names the reward in analytics; `onPaid` runs
  // right after the rolled reward is in the profile (the opener saves it then).
  virtual void SetupChest(const Config::RewardData& reward, const std::string& placement,
                          std::function<void()> onPaid) = 0;

 protected:
  ~RewardChest() = default;
};

}  // namespace Kel
