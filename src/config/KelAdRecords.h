// The advert records that the game configuration carries: a zone of the ad network and a place of the
// game that shows adverts. The ad manager reaches them as KelAd::Zone and KelAd::AdPlace.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace Kel {

struct KelAdZone {
  ENGINE_RECORD(KelAdZone)

 public:
  enum class State { Idle = 0, Loading = 1, Ready = 2 };

  std::string zoneIran;
  std::string zoneGoogle;  // the only id in use; the others are carried in the format
  std::string zoneAdMob;
  State CurrentState = State::Idle;  // the load state, not serialised

  const std::string& ZoneId() const { return zoneGoogle; }
  bool IsIdle() const { return CurrentState == State::Idle; }
  bool IsReady() const { return CurrentState == State::Ready; }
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
