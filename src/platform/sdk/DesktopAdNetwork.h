// DesktopAdNetwork: the advert network of the desktop build, serving our own house adverts. A request
// is answered after a short delay of real time, filled at the configured rate or failed with "no fill";
// a shown full-screen advert covers the app with the house advert (a countdown, then a close button),
// and a rewarded video is rewarded only when it was watched to its end; the banner is a strip at an edge
// of the screen. Each loaded advert is shown once. Like a real network it caps how often interstitials
// reach a player: within the cap after one was shown, requests for another get no fill and a loaded one
// does not show. Its routines run on a persistent host object.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/HouseAdvertView.h"
#include "platform/sdk/HouseBannerView.h"

namespace engine {

// Runs the network's timed answers; kept across scene loads.
class HouseAdHost : public Component {
  ENGINE_OBJECT(HouseAdHost, Component)
};

class DesktopAdNetwork final : public AdNetwork {
 public:
  struct Settings {
    float loadDelay = 1.5f;         // real seconds from a request to its answer
    float fillRate = 0.9f;          // the share of requests that get an advert, 0 to 1
    float interstitialSeconds = 5;  // before an interstitial's close button appears
    float rewardedSeconds = 10;     // a rewarded video's length: its end earns the reward
    float rewardedCloseAfter = 5;   // before a rewarded video's close button appears
    float interstitialCap = 60;     // real seconds from one interstitial to the next; 0: none
    uint32_t seed = 0;              // of the fill draws; 0 draws one from the system
    std::string advertTemplate = "Brimel/HouseAdvert";  // resources of the full-screen advert and banner
    std::string bannerTemplate = "Brimel/HouseBanner";
  };

  DesktopAdNetwork();
  explicit DesktopAdNetwork(Settings settings);

  void RequestRewardedVideo(const std::string& zoneId, ZoneHandler onResponse, ErrorHandler onError) override;
  void RequestInterstitial(const std::string& zoneId, ZoneHandler onResponse, ErrorHandler onError) override;
  void ShowBanner(const std::string& zoneId, int bannerType, int horizontalGravity, int verticalGravity,
                  ZoneHandler onResponse, ErrorHandler onError) override;
  void HideBanner() override;
  void DisplayBanner() override;
  void ShowAd(const std::string& zoneId, ZoneHandler onOpened, ZoneHandler onClosed, ZoneHandler onRewarded,
              ErrorHandler onError) override;

  const Settings& GetSettings() const { return settings; }
  // The full-screen advert on screen, or nullptr; the banner strip once a banner has loaded, or nullptr.
  HouseAdvertView* Showing() const { return showing.Get(); }
  HouseBannerView* Banner() const { return banner.Get(); }
  // Whether the zone holds a loaded advert that has not been shown.
  bool IsLoaded(const std::string& zoneId) const { return loaded.count(zoneId) != 0; }
  // Whether an interstitial was shown less than the cap ago.
  bool InterstitialCapped() const;

 private:
  enum class Kind { Rewarded, Interstitial };
  void Load(const std::string& zoneId, ZoneHandler onFill, ErrorHandler onError);
  bool Fills();
  HouseAdHost* Host();
  HouseBannerView* BannerView();

  Settings settings;
  std::mt19937 random;
  std::map<std::string, Kind> loaded;  // zone id -> the kind of the advert waiting in it
  double lastInterstitial = -1;        // real time an interstitial last showed; below 0: never
  bool bannerLoaded = false;           // a banner is in the strip (shown or hidden)
  Handle<HouseAdHost> host;
  Handle<HouseAdvertView> showing;
  Handle<HouseBannerView> banner;
};

}  // namespace engine
