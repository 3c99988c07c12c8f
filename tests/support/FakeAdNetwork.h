// FakeAdNetwork: an advert network for tests. It records every call, answers loads as the test scripts
// them (at once, or held until the test answers) and sends each show the opened, rewarded, closed and
// error notices the test scripts, in the test's order; it installs itself while it lives.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/sdk/AdNetwork.h"

namespace testing_support {

class FakeAdNetwork final : public engine::AdNetwork {
 public:
  enum class Load { Fill, Fail, Hold };
  enum class Notice { Opened, Rewarded, Closed, Error };

 private:
  // Chosen for as long as the fake lives; what was chosen before comes back after it.
  engine::ServiceChoice<engine::AdNetwork> choice{this};

 public:
  FakeAdNetwork() {}
  ~FakeAdNetwork() override = default;

  // How the zone's next requests are answered, in order, as each comes in; later ones are held.
  void ScriptLoads(const std::string& zone, std::vector<Load> answers);
  // Answers the zone's oldest held request; false when none is held.
  bool AnswerLoad(const std::string& zone, bool fill, const std::string& message = "no fill");
  size_t HeldLoads(const std::string& zone) const;

  // The notices the zone's next show gets, in order, as it is shown (one call per show); a show with
  // none scripted waits for Notify.
  void ScriptShow(const std::string& zone, std::vector<Notice> notices);
  // Sends a notice to the latest show; false when nothing was shown.
  bool Notify(Notice notice, const std::string& message = "the advert failed to play");

  void RequestRewardedVideo(const std::string& zoneId, ZoneHandler onResponse, ErrorHandler onError) override;
  void RequestInterstitial(const std::string& zoneId, ZoneHandler onResponse, ErrorHandler onError) override;
  void ShowBanner(const std::string& zoneId, int bannerType, int horizontalGravity, int verticalGravity,
                  ZoneHandler onResponse, ErrorHandler onError) override;
  void HideBanner() override { calls.push_back("hideBanner"); }
  void DisplayBanner() override { calls.push_back("displayBanner"); }
  void ShowAd(const std::string& zoneId, ZoneHandler onOpened, ZoneHandler onClosed, ZoneHandler onRewarded,
              ErrorHandler onError) override;

  // "requestRewardedVideo Z", "requestInterstitial Z", "showBanner Z 1 2 5", "hideBanner",
  // "displayBanner", "showAd Z", in the order they came.
  std::vector<std::string> calls;

 private:
  struct Request {
    ZoneHandler onResponse;
    ErrorHandler onError;
  };
  struct Show {
    std::string zone;
    ZoneHandler onOpened, onClosed, onRewarded;
    ErrorHandler onError;
  };
  void Requested(const std::string& zone, ZoneHandler onResponse, ErrorHandler onError);
  void Deliver(const Show& show, Notice notice, const std::string& message);

  std::map<std::string, std::deque<Load>> loadScripts;
  std::map<std::string, std::deque<Request>> held;
  std::map<std::string, std::deque<std::vector<Notice>>> showScripts;
  std::vector<Show> shows;
};

}  // namespace testing_support
