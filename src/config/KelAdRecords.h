// The advert records that the game configuration carries: a zone of the ad network and a place of the
// game that shows adverts. The ad manager reaches places as KelAd::AdPlace.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace Kel {

// The ids of a zone. Its load state is the ad manager's (KelAd::Zone), not the configuration's.
struct KelAdZone {
  ENGINE_RECORD(KelAdZone)

 public:
  std::string zoneIran;
  std::string zoneGoogle;  // the only id in use; the others are carried in the format
  std::string zoneAdMob;

  const std::string& ZoneId() const { return zoneGoogle; }
  bool IsOff() const { return zoneGoogle.empty(); }
};

struct KelAdPlace {
  ENGINE_RECORD(KelAdPlace)

 public:
  enum class Type { Rewarded = 0, Interstitial = 1, Banner = 2 };

  KelAdPlace() = default;
  KelAdPlace(Type adType, std::string placeName, int activeSize)
      : type(adType), name(std::move(placeName)), active(static_cast<size_t>(activeSize), true) {}

  Type type = Type::Rewarded;
  std::string name;
  int reward = 0;            // read by the screen that owns the place
  std::vector<bool> active;  // the show pattern
  int Index = 0;             // shows attempted through this place; not serialised

  // Whether the next show may go ahead: the pattern's entry at Index, cycling; false without a pattern.
  bool IsActive() const { return !active.empty() && active[static_cast<size_t>(Index) % active.size()]; }
};

}  // namespace Kel
