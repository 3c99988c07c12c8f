// Advert settings of one A/B variant: the levels from which adverts show, the cross-promotion videos
// and the game's ten advert places.
#pragma once

#include <string>
#include <vector>

#include "config/KelAdRecords.h"

namespace Kel::Config {

// The initialisers are the values a field keeps when the configuration JSON leaves it out.
struct AdPlaces {
  ENGINE_RECORD(AdPlaces)

 public:
  struct CrossVideo {
    ENGINE_RECORD(CrossVideo)

   public:
    // Each scope has its own bit, so they combine: Local | Global is 1 | 2 = 3.
    enum Scope : int { None = 0, Local = 1, Global = 2 };  // flags
    // An int, because combining two enumerators with | gives an int and not a Scope.
    int scope = Local | Global;
    std::string name;
    std::string url;
    std::string link;
  };

  int crossVideoMinLevel = 4;
  std::vector<CrossVideo> crossVideos;
  int rewardedMinLevel = 4;
  // The JSON key registered in ConfigRecords.cpp has this same spelling.
  int interestitialMinLevel = 4;
  // Each place is a separate member, so a configuration can change one and leave the others at
  // their defaults.
  KelAdPlace shop{KelAdPlace::Type::Rewarded, "shop", 1};
  KelAdPlace shopItem{KelAdPlace::Type::Rewarded, "shop-item", 1};
  KelAdPlace winClaim{KelAdPlace::Type::Rewarded, "win-claim", 1};
  KelAdPlace prelose{KelAdPlace::Type::Rewarded, "prelose", 1};
  KelAdPlace chest{KelAdPlace::Type::Rewarded, "chest", 1};
  KelAdPlace winInterest{KelAdPlace::Type::Interstitial, "win-interst", 3};
  KelAdPlace loseInterest{KelAdPlace::Type::Interstitial, "lose-interst", 3};
  KelAdPlace chestInterest{KelAdPlace::Type::Interstitial, "chest-interst", 3};
  KelAdPlace mainBanner{KelAdPlace::Type::Banner, "main-banner", 1};
  KelAdPlace playingBanner{KelAdPlace::Type::Banner, "playing-banner", 1};
};

}  // namespace Kel::Config
