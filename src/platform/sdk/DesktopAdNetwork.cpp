/*
 * Simulates an advert network with timed answers, random fills and template views. A request waits
 * in a routine on the host object, then the fill draw decides between the error handler and a
 * callback that marks the zone as loaded or puts the banner up. ShowAd takes the advert out of its
 * zone, opens a cloned view and leaves the rest to that view's close callback. The interstitial
 * cap is tested both when a request is answered and when an advert is shown.
 */
#include "platform/sdk/DesktopAdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(HouseAdHost, "HouseAdHost") {}

namespace {

constexpr const char* kNoFill = "no fill";
constexpr const char* kCapped = "no fill: frequency cap";

// The parameters are taken by value because the coroutine outlives the call that started it, and a
// reference could dangle by the time it resumes.
Routine AnswerAfter(float seconds, std::function<void()> answer) {
  co_await Wait::Realtime(seconds);
  answer();
}

uint32_t SeedOf(uint32_t seed) {
  return seed != 0 ? seed : std::random_device{}();
}

// A clone of a template's root at the scene root, kept across scene loads; nullptr when the template
// or its component is missing.
template <class View>
View* CloneView(const std::string& path, const char* name) {
  // The component is checked on the template before cloning, so a bad template leaves no stray
  // object in the scene.
  auto prefab = Service<ResourceStore>().Load<Prefab>(path);
  if (!prefab || !prefab->Root() || !prefab->Root()->GetComponent<View>()) {
    Log::Error("DesktopAdNetwork: the template {} is missing or has no {}", path, View::StaticType().name);
    return nullptr;
  }
  GameObject* clone = Instantiate(prefab->Root());
  if (!clone) return nullptr;
  clone->name = name;
  clone->DontDestroyOnLoad();
  return clone->GetComponent<View>();
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork() : DesktopAdNetwork(Settings{}) {}

// The generator is seeded from the settings member, which therefore has to stay declared before it
// in the class.
DesktopAdNetwork::DesktopAdNetwork(Settings s) : settings(std::move(s)), random(SeedOf(settings.seed)) {
  settings.fillRate = std::clamp(settings.fillRate, 0.0f, 1.0f);
  settings.loadDelay = std::max(0.0f, settings.loadDelay);
  settings.interstitialCap = std::max(0.0f, settings.interstitialCap);
}

// With a cap of 60, an interstitial shown at 100 s blocks others at 159 s but not at 160 s. A cap
// of 0 blocks nothing, since the elapsed time is never below 0.
bool DesktopAdNetwork::InterstitialCapped() const {
  return lastInterstitial >= 0 && Time::RealtimeSinceStartup() - lastInterstitial < settings.interstitialCap;
}

HouseAdHost* DesktopAdNetwork::Host() {
  if (HouseAdHost* live = host.Get()) return live;
  GameObject* object = GameObject::Create("HouseAds");
  object->DontDestroyOnLoad();
  HouseAdHost* created = object->AddComponent<HouseAdHost>();
  host = created;
  return created;
}

// Rates of 0 and 1 return without drawing, so they leave the random sequence where it was. At 0.9,
// a draw of 0.35 fills and one of 0.95 does not.
bool DesktopAdNetwork::Fills() {
  if (settings.fillRate >= 1) return true;
  if (settings.fillRate <= 0) return false;
  return std::uniform_real_distribution<float>(0, 1)(random) < settings.fillRate;
}

void DesktopAdNetwork::Load(const std::string& zoneId, ZoneHandler onFill, ErrorHandler onError) {
  // The handlers and zone id are copied into the routine, but the network is held as a bare
  // pointer, so it must outlive its pending answers.
  Host()->StartRoutine(AnswerAfter(settings.loadDelay, [this, zoneId, onFill, onError] {
    if (Fills()) {
      onFill(zoneId);
    } else {
      Log::Info("DesktopAdNetwork: no advert for zone {}", zoneId);
      if (onError) onError({kNoFill});
    }
  }));
}

void DesktopAdNetwork::RequestRewardedVideo(const std::string& zoneId, ZoneHandler onResponse,
                                            ErrorHandler onError) {
  Load(
      zoneId,
      [this, onResponse](const std::string& zone) {
        // The zone is marked before the handler runs, so the handler can call ShowAd straight
        // away. A zone holds one advert: a second fill replaces the first.
        loaded[zone] = Kind::Rewarded;
        if (onResponse) onResponse(zone);
      },
      onError);
}

void DesktopAdNetwork::RequestInterstitial(const std::string& zoneId, ZoneHandler onResponse,
                                           ErrorHandler onError) {
  Load(
      zoneId,
      [this, onResponse, onError](const std::string& zone) {
        // The cap is measured when the answer is due, not when the request was made: with a cap of
        // 60 and a delay of 1.5, a request 59 s after the last interstitial is answered at 60.5 s
        // and can fill.
        if (InterstitialCapped()) {
          Log::Info("DesktopAdNetwork: no interstitial for zone {} within {} s of the last", zone,
                    settings.interstitialCap);
          if (onError) onError({kCapped});
          return;
        }
        loaded[zone] = Kind::Interstitial;
        if (onResponse) onResponse(zone);
      },
      onError);
}

HouseBannerView* DesktopAdNetwork::BannerView() {
  if (HouseBannerView* live = banner.Get()) return live;
  HouseBannerView* view = CloneView<HouseBannerView>(settings.bannerTemplate, "HouseBanner");
  if (view) view->gameObject->SetActive(false);
  banner = view;
  // A new strip has no banner in it yet, even if an earlier strip had one.
  bannerLoaded = false;
  return view;
}

void DesktopAdNetwork::ShowBanner(const std::string& zoneId, int bannerType, int horizontalGravity,
                                  int verticalGravity, ZoneHandler onResponse, ErrorHandler onError) {
  if (bannerType != kStandardBanner) {
    if (onError) onError({"banner type " + std::to_string(bannerType) + " is not offered"});
    return;
  }
  Load(
      zoneId,
      [this, horizontalGravity, verticalGravity, onResponse, onError](const std::string& zone) {
        HouseBannerView* view = BannerView();
        if (!view) {
          if (onError) onError({"the banner template " + settings.bannerTemplate + " is missing"});
          return;
        }
        if (!view->Place(horizontalGravity, verticalGravity)) {
          if (onError)
            onError({"no banner position for gravity " + std::to_string(horizontalGravity) + ", " +
                     std::to_string(verticalGravity)});
          return;
        }
        // A loaded banner goes on screen at once, as the phone's banner view does.
        bannerLoaded = true;
        view->gameObject->SetActive(true);
        if (onResponse) onResponse(zone);
      },
      onError);
}

void DesktopAdNetwork::HideBanner() {
  // bannerLoaded stays set, so DisplayBanner can bring the strip back without a new request.
  if (HouseBannerView* view = banner.Get()) view->gameObject->SetActive(false);
}

void DesktopAdNetwork::DisplayBanner() {
  HouseBannerView* view = banner.Get();
  // A strip can exist with nothing loaded, when Place refused the gravity of its first banner.
  if (!view || !bannerLoaded) {
    Log::Warning("DesktopAdNetwork: no banner is loaded to display");
    return;
  }
  view->gameObject->SetActive(true);
}

void DesktopAdNetwork::ShowAd(const std::string& zoneId, ZoneHandler onOpened, ZoneHandler onClosed,
                              ZoneHandler onRewarded, ErrorHandler onError) {
  // A failed check returns before the erase, so the advert stays in its zone and can be tried
  // again later.
  const auto advert = loaded.find(zoneId);
  const auto fail = [&onError](std::string message) {
    if (onError) onError({std::move(message)});
  };
  if (advert == loaded.end()) return fail("no advert is loaded in zone " + zoneId);
  if (showing) return fail("another advert is on screen");
  // Two zones may both have loaded interstitials before either is shown; showing the first starts
  // the cap for the second.
  if (advert->second == Kind::Interstitial && InterstitialCapped())
    return fail("an interstitial showed less than " +
                std::to_string(static_cast<int>(settings.interstitialCap)) + " s ago");
  HouseAdvertView* view = CloneView<HouseAdvertView>(settings.advertTemplate, "HouseAdvert");
  if (!view) return fail("the house advert template " + settings.advertTemplate + " is missing");
  // Read before the erase, which invalidates the iterator.
  const bool rewarded = advert->second == Kind::Rewarded;
  loaded.erase(advert);
  showing = view;
  if (!rewarded) lastInterstitial = Time::RealtimeSinceStartup();
  const float length = rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
  // The close button never waits past the end: 5 s against a 10 s video gives 5, against a 3 s
  // video 3. An interstitial can be closed only once its full length has run.
  const float closeAfter = rewarded ? std::min(settings.rewardedCloseAfter, length) : length;
  view->Begin(rewarded, length, closeAfter, [this, zoneId, rewarded, onClosed, onRewarded](bool watched) {
    if (HouseAdvertView* open = showing.Get()) {
      open->gameObject->SetActive(false);
      Destroy(open->gameObject);
    }
    // Cleared before the handlers run, so either of them can show the next advert without being
    // told that one is on screen. The reward is reported before the close.
    showing.Reset();
    Log::Info("DesktopAdNetwork: advert of zone {} closed{}", zoneId,
              rewarded ? (watched ? " after it was watched to its end" : " before its end") : "");
    if (rewarded && watched && onRewarded) onRewarded(zoneId);
    if (onClosed) onClosed(zoneId);
  });
  if (onOpened) onOpened(zoneId);
}

}  // namespace engine
