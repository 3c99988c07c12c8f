/*
 * Passes the ad manager's events on to analytics and the attribution service. Install connects the
 * handlers once. Load events carry a zone, whose kind ReportsOf finds by identity, while open and
 * close events carry a place, whose kind is its `type`. SendPair adds the attribution events to
 * loads, failures, openings and closings, but not to requests.
 */
#include "services/AdvertReporting.h"

#include <string>

#include "config/KelConfig.h"
#include "platform/app/Application.h"
#include "progress/Profile.h"
#include "services/KelAnalytics.h"

namespace Kel {

namespace {

using Ad = KelAnalytics::Ad;
using Metrix = KelAnalytics::Metrix;
using Names = Config::MetrixEvents;

// The analytics operations of one kind of zone.
struct ZoneReports {
  void (*requested)(const std::string&);
  void (*loaded)(const std::string&);
  void (*failed)(const std::string&);
};

// The manager's own rewarded and interstitial zones report as theirs; any other zone as a banner.
const ZoneReports& ReportsOf(const KelAd::Zone& zone) {
  // The tables are static because the function returns a reference to one of them.
  static constexpr ZoneReports rewarded{&Ad::Rewarded::Requested, &Ad::Rewarded::Loaded,
                                        &Ad::Rewarded::Failed};
  static constexpr ZoneReports interstitial{&Ad::Interstitial::Requested, &Ad::Interstitial::Loaded,
                                            &Ad::Interstitial::Failed};
  static constexpr ZoneReports banner{&Ad::Banner::Requested, &Ad::Banner::Loaded, &Ad::Banner::Failed};
  // Compares addresses, not contents: only the manager's own zone objects match.
  if (&zone == KelAd::rewaredZone) return rewarded;
  if (&zone == KelAd::interstitialZone) return interstitial;
  return banner;
}

// An attribution event and its "unique" twin, by their configured names (an empty name is off).
void SendPair(std::string Names::*event, std::string Names::*unique) {
  // The arguments are pointers to members, so the names are read from the configuration at each
  // call.
  const Names& names = KelConfig::Metrix();
  Metrix::NewEvent(names.*event);
  Metrix::NewEvent(names.*unique);
}

}  // namespace

namespace {
bool reportingInstalled = false;
}  // namespace

void AdvertReporting::ForgetLaunch() {
  // Clears only the flag and removes no handler. The ad manager must drop its own handlers too, or
  // the next Install would add a second set and events would be reported twice.
  reportingInstalled = false;
}

void AdvertReporting::Install() {
  if (reportingInstalled) return;
  reportingInstalled = true;
  KelAd::OnRequested.Add(&Requested);
  KelAd::OnLoaded.Add(&Loaded);
  KelAd::OnLoadFailed.Add(&LoadFailed);
  // Assigned, not added: there is one gate, and this replaces any earlier one.
  KelAd::OnPreOpen = &PreOpen;
  KelAd::OnOpened.Add(&Opened);
  KelAd::OnClosed.Add(&Closed);
}

bool AdvertReporting::PreOpen(const KelAd::AdPlace& place) {
  if (place.type == KelAd::AdPlace::Type::Rewarded) return true;
  // The level itself is included: with a minimum of 5, level 4 is refused and level 5 passes.
  return Profile::Level() >= KelConfig::AdPlaces()->interestitialMinLevel;
}

void AdvertReporting::Requested(const KelAd::Zone& zone) {
  ReportsOf(zone).requested(zone.ZoneId());
}

void AdvertReporting::Loaded(const KelAd::Zone& zone) {
  ReportsOf(zone).loaded(zone.ZoneId());
  SendPair(&Names::adLoad, &Names::adLoadUnique);
}

void AdvertReporting::LoadFailed(const KelAd::Zone& zone) {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) return;
  ReportsOf(zone).failed(zone.ZoneId());
  SendPair(&Names::adNotAvailable, &Names::adNotAvailableUnique);
}

void AdvertReporting::Opened(const KelAd::AdPlace& place) {
  switch (place.type) {
    case KelAd::AdPlace::Type::Rewarded:
      Ad::Rewarded::Showed(place.name);
      // Rewarded adverts and interstitials share this attribution pair; banners have their own.
      SendPair(&Names::adShow, &Names::adShowUnique);
      break;
    case KelAd::AdPlace::Type::Interstitial:
      Ad::Interstitial::Showed(place.name);
      SendPair(&Names::adShow, &Names::adShowUnique);
      break;
    case KelAd::AdPlace::Type::Banner:
      Ad::Banner::Showed(place.name);
      SendPair(&Names::adBannerShow, &Names::adBannerShowUnique);
      break;
  }
}

void AdvertReporting::Closed(const KelAd::AdPlace& place, bool rewarded) {
  // A rewarded advert closed early skips this line but still sends the close pair.
  if (rewarded) Ad::Rewarded::Succeeded(place.name);
  SendPair(&Names::adClose, &Names::adCloseUnique);
}

}  // namespace Kel
