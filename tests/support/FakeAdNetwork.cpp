/*
 * Stands in for an ad network: each request or show is logged as text, and the test decides when
 * and how it is answered. Load and banner requests share one queue per zone, answered oldest
 * first, either from the zone's script or by AnswerLoad. Shows are recorded with their handlers
 * and get their notices from a script or from Notify. A zone without a script stays silent until
 * the test acts.
 */
#include "support/FakeAdNetwork.h"

namespace testing_support {

void FakeAdNetwork::ScriptLoads(const std::string& zone, std::vector<Load> answers) {
  auto& script = loadScripts[zone];
  script.insert(script.end(), answers.begin(), answers.end());
}

bool FakeAdNetwork::AnswerLoad(const std::string& zone, bool fill, const std::string& message) {
  auto found = held.find(zone);
  if (found == held.end() || found->second.empty()) return false;
  // The request leaves the queue before its handler runs, since that handler may ask for the same
  // zone again and change the queue.
  Request request = std::move(found->second.front());
  found->second.pop_front();
  if (fill) {
    if (request.onResponse) request.onResponse(zone);
  } else if (request.onError) {
    request.onError({message});
  }
  return true;
}

size_t FakeAdNetwork::HeldLoads(const std::string& zone) const {
  auto found = held.find(zone);
  return found == held.end() ? 0 : found->second.size();
}

void FakeAdNetwork::Requested(const std::string& zone, ZoneHandler onResponse, ErrorHandler onError) {
  // Queued even when the script answers at once, as AnswerLoad takes the oldest. With a script of
  // Hold, Fill the first request waits; the second call then fills the first request and stays
  // queued itself.
  held[zone].push_back({std::move(onResponse), std::move(onError)});
  auto& script = loadScripts[zone];
  if (script.empty()) return;
  const Load answer = script.front();
  script.pop_front();
  if (answer == Load::Hold) return;
  AnswerLoad(zone, answer == Load::Fill);
}

void FakeAdNetwork::RequestRewardedVideo(const std::string& zoneId, ZoneHandler onResponse,
                                         ErrorHandler onError) {
  calls.push_back("requestRewardedVideo " + zoneId);
  Requested(zoneId, std::move(onResponse), std::move(onError));
}

void FakeAdNetwork::RequestInterstitial(const std::string& zoneId, ZoneHandler onResponse,
                                        ErrorHandler onError) {
  calls.push_back("requestInterstitial " + zoneId);
  Requested(zoneId, std::move(onResponse), std::move(onError));
}

void FakeAdNetwork::ShowBanner(const std::string& zoneId, int bannerType, int horizontalGravity,
                               int verticalGravity, ZoneHandler onResponse, ErrorHandler onError) {
  calls.push_back("showBanner " + zoneId + " " + std::to_string(bannerType) + " " +
                  std::to_string(horizontalGravity) + " " + std::to_string(verticalGravity));
  Requested(zoneId, std::move(onResponse), std::move(onError));
}

void FakeAdNetwork::ScriptShow(const std::string& zone, std::vector<Notice> notices) {
  showScripts[zone].push_back(std::move(notices));
}

void FakeAdNetwork::Deliver(const Show& show, Notice notice, const std::string& message) {
  switch (notice) {
    case Notice::Opened:
      if (show.onOpened) show.onOpened(show.zone);
      break;
    case Notice::Rewarded:
      if (show.onRewarded) show.onRewarded(show.zone);
      break;
    case Notice::Closed:
      if (show.onClosed) show.onClosed(show.zone);
      break;
    case Notice::Error:
      if (show.onError) show.onError({message});
      break;
  }
}

void FakeAdNetwork::ShowAd(const std::string& zoneId, ZoneHandler onOpened, ZoneHandler onClosed,
                           ZoneHandler onRewarded, ErrorHandler onError) {
  calls.push_back("showAd " + zoneId);
  shows.push_back(
      {zoneId, std::move(onOpened), std::move(onClosed), std::move(onRewarded), std::move(onError)});
  auto& scripts = showScripts[zoneId];
  if (scripts.empty()) return;
  // Taken out of the queue first, so a handler that shows the zone again gets the next script, not
  // this one.
  const std::vector<Notice> notices = std::move(scripts.front());
  scripts.pop_front();
  const Show show = shows.back();  // a notice's handler may show again
  for (Notice notice : notices) Deliver(show, notice, "the advert failed to play");
}

bool FakeAdNetwork::Notify(Notice notice, const std::string& message) {
  if (shows.empty()) return false;
  // Addresses the latest show, which stays recorded, so a test can send Opened and then Closed in
  // separate calls. The copy keeps the handlers valid if one of them adds to shows.
  const Show show = shows.back();
  Deliver(show, notice, message);
  return true;
}

}  // namespace testing_support
