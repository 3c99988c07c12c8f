// AdvertReporting: what the start-up wiring hangs on the ad manager. Every advert event is reported to
// analytics (by the zone's or the place's kind) and to the attribution service, and the gate keeps
// interstitials and banners from players below the configured level. Installed once per launch; the
// handlers stay for the whole run.
#pragma once

#include "services/KelAd.h"

namespace Kel {

class AdvertReporting {
 public:
  // Adds the handlers to the ad manager's events and sets its gate; later calls change nothing.
  static void Install();
  // The end of a launch: the ad manager forgets its handlers, so the next launch installs them again.
  static void ForgetLaunch();

  // The gate: a rewarded place always shows; any other only from the profile level
  // `interestitialMinLevel` of the player's advert settings on.
  static bool PreOpen(const KelAd::AdPlace& place);

  static void Requested(const KelAd::Zone& zone);
  static void Loaded(const KelAd::Zone& zone);
  // Not reported while the device has no network at all: an advert cannot load offline.
  static void LoadFailed(const KelAd::Zone& zone);
  static void Opened(const KelAd::AdPlace& place);
  static void Closed(const KelAd::AdPlace& place, bool rewarded);
};

}  // namespace Kel
