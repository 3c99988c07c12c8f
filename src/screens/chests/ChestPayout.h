// ChestPayout: what every opened chest does with its roll: gems, keys, a hero or a boost go into the
// profile (a new hero or boost is put on at once), the rewards popup shows them, and the profile is written
// to disk before anything else can happen, so a crash never takes back what a chest gave.
#pragma once

#include <string>

#include "progress/Rewards.h"

namespace Kel {

class ChestPayout {
 public:
  // The gate that chest gems and keys are reported under.
  static constexpr const char* kGate = "chest";

  // Pays `reward`, reporting gems and keys under `itemId`, and opens the rewards popup over whatever is
  // on screen.
  static void Pay(const Rewards::Result& reward, const std::string& itemId);
};

}  // namespace Kel
