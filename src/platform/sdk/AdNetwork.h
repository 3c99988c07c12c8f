// AdNetwork: the phone's advertising SDK, as the ad manager calls it. Zones are loaded by id and then
// shown: rewarded videos and interstitials full screen, banners in a strip the app displays and hides.
// Every answer comes later, on the main thread, through the handlers of the call. The desktop
// implementation is a house-advert network (DesktopAdNetwork.h); tests install a scripted fake.
#pragma once

#include <functional>
#include <string>

namespace engine {

class AdNetwork {
 public:
  struct Error {
    std::string message;
  };
  using ZoneHandler = std::function<void(const std::string& zoneId)>;
  using ErrorHandler = std::function<void(const Error& error)>;

  // Banner codes of ShowBanner: the banner's size, and where its strip sits on the screen.
  static constexpr int kStandardBanner = 1;  // a strip of 320 by 50 points
  enum Gravity : int { Left = 1, CenterHorizontal = 2, Right = 3, Top = 4, Bottom = 5 };

  virtual ~AdNetwork() = default;

  // Loads a full-screen advert of that kind into the zone; onResponse once it can be shown.
  virtual void RequestRewardedVideo(const std::string& zoneId, ZoneHandler onResponse,
                                    ErrorHandler onError) = 0;
  virtual void RequestInterstitial(const std::string& zoneId, ZoneHandler onResponse,
                                   ErrorHandler onError) = 0;
  // Loads a banner into the banner view; onResponse once it is loaded, which also puts it on screen.
  virtual void ShowBanner(const std::string& zoneId, int bannerType, int horizontalGravity,
                          int verticalGravity, ZoneHandler onResponse, ErrorHandler onError) = 0;
  virtual void HideBanner() = 0;
  virtual void DisplayBanner() = 0;
  // Shows the zone's loaded full-screen advert. onOpened when it covers the app; onRewarded when a
  // rewarded video was watched to its end; onClosed when it is gone; onError when it cannot show.
  virtual void ShowAd(const std::string& zoneId, ZoneHandler onOpened, ZoneHandler onClosed,
                      ZoneHandler onRewarded, ErrorHandler onError) = 0;
};

}  // namespace engine
