/*
 * Moves three advert zones through the states Idle, Loading and Ready. A routine on a lasting
 * object asks the network for an advert when it finds a zone idle; the answer turns the zone
 * ready, or idle again after an error. A show checks the place and the gate, counts itself on the
 * place and uses up the ready advert; a zone that is not ready fails the show at once, without
 * waiting for a load. Loading and showing meet only in the zone state, so both change it before
 * they tell listeners. Until Initialize has run the zone pointers are null.
 */
#include "services/KelAd.h"

#include <exception>
#include <utility>

#include "config/KelConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/sdk/AdNetwork.h"

namespace Kel {

using engine::AdNetwork;
using engine::Log;

ENGINE_DEFINE_TYPE(KelAd::AdMono, "KelAd.AdMono") {}

namespace {

// The zones' home for the whole run: the pointers of KelAd and the network's pending answers point here.
struct ZoneSlots {
  KelAd::Zone banner, rewarded, interstitial;
};
// Built at the first call and never moved: later launches assign new contents to the same object,
// so a pointer to a slot keeps its address.
ZoneSlots& Slots() {
  static ZoneSlots slots;
  return slots;
}

// Doubles as the mark that requesting has started: Initialize creates no second object while it is
// set.
engine::Handle<KelAd::AdMono> mono;

// An empty gate lets the place through; calling an empty std::function would throw.
bool PassesGate(const KelAd::AdPlace& place) {
  return !KelAd::OnPreOpen || KelAd::OnPreOpen(place);
}

void OpenFailed(const KelAd::AdPlace& place) {
  if (KelAd::OnOpenFailed) KelAd::OnOpenFailed(place);
}

// Logs the request; false when the zone is off or not idle, which leaves it alone.
bool BeginRequest(KelAd::Zone* zone, const char* text) {
  // Loading means an answer is still due, and Ready means an advert waits to be shown; a new
  // request in either state would disturb it.
  if (!zone || zone->IsOff() || !zone->IsIdle()) return false;
  Log::Info("{}{}", text, zone->ZoneId());
  return true;
}

// A place that is missing, inactive or refused gets only callback(false), without OnOpenFailed.
// The index grows once the gate has agreed, so it also counts shows that then fail for want of a
// ready zone.
void ShowFullScreen(KelAd::Zone* zone, std::shared_ptr<KelAd::AdPlace> place, KelAd::Callback callback) {
  if (place && place->IsActive() && PassesGate(*place)) {
    ++place->Index;
    if (zone) {
      KelAd::ShowAd(*zone, std::move(place), std::move(callback));
      // ShowAd now answers for the callback; going on to the last line would use the moved-from
      // one.
      return;
    }
    Log::Error("KelAd.ShowAd: the zones are not initialised");
    OpenFailed(*place);
  }
  if (callback) callback(false);
}

}  // namespace

void KelAd::ForgetLaunch() {
  Slots() = ZoneSlots{};
  bannerZone = rewaredZone = interstitialZone = nullptr;
  mono.Reset();
  // The gate returns to its pass-all default, while OnOpenFailed below becomes empty, which
  // OpenFailed tests for.
  OnPreOpen = [](const AdPlace&) { return true; };
  OnRequested.Clear();
  OnLoaded.Clear();
  OnLoadFailed.Clear();
  OnOpened.Clear();
  OnOpenFailed = nullptr;
  OnClosed.Clear();
}

void KelAd::Initialize(const KelAdZone& banner, const KelAdZone& rewarded, const KelAdZone& interstitial) {
  ZoneSlots& slots = Slots();
  slots.banner = Zone(banner);
  slots.rewarded = Zone(rewarded);
  slots.interstitial = Zone(interstitial);
  bannerZone = &slots.banner;
  rewaredZone = &slots.rewarded;
  interstitialZone = &slots.interstitial;
  // The zones above are replaced even on a repeated call; only the object is kept, as a second one
  // would run a second routine over the same zones.
  if (mono) return;  // already requesting (a second start in one run)
  engine::GameObject* object = engine::GameObject::Create("KelAd");
  object->DontDestroyOnLoad();
  mono = object->AddComponent<AdMono>();
}

void KelAd::AdMono::Start() {
  StartRoutine(RequestRoutine());
}

engine::Routine KelAd::AdMono::RequestRoutine() {
  // One zone a second, so each zone is looked at every three seconds; a request that throws is dropped.
  engine::Wait::Realtime wait(1);
  // The order of the table is the order of the turns: banner at 0 s, rewarded at about 1 s,
  // interstitial at 2 s, banner again at 3 s.
  void (*const requests[])() = {&Banner::Request, &Rewarded::Request, &Interstitial::Request};
  for (;;) {
    for (auto request : requests) {
      try {
        // An exception that left this loop would end the routine, and with it the loading of all
        // three zones. The wait stands after the handlers, so a request that throws uses up its
        // second too.
        request();
      } catch (const std::exception& error) {
        Log::Warning("KelAd.Request: dropped an error: {}", error.what());
      } catch (...) {
        Log::Warning("KelAd.Request: dropped an error");
      }
      co_await wait;
    }
  }
}

std::shared_ptr<KelAd::AdPlace> KelAd::Place(AdPlace Config::AdPlaces::*member) {
  std::shared_ptr<Config::AdPlaces> places = KelConfig::AdPlaces();
  AdPlace& place = (*places).*member;
  // The aliasing constructor: the result points at one place but shares ownership of the whole
  // AdPlaces record. Moving `places` leaves the record where it is, so `place` stays valid.
  return std::shared_ptr<AdPlace>(std::move(places), &place);
}

void KelAd::Show(std::shared_ptr<AdPlace> place, Callback callback) {
  if (!place) {
    if (callback) callback(false);
    return;
  }
  switch (place->type) {
    case AdPlace::Type::Rewarded:
      Rewarded::Show(std::move(place), std::move(callback));
      break;
    case AdPlace::Type::Interstitial:
      Interstitial::Show(std::move(place), std::move(callback));
      break;
    case AdPlace::Type::Banner:
      Banner::Show(std::move(place));
      break;
  }
}

void KelAd::Rewarded::Show(std::shared_ptr<AdPlace> adPlace, Callback callback) {
  ShowFullScreen(rewaredZone, std::move(adPlace), std::move(callback));
}

void KelAd::Interstitial::Show(std::shared_ptr<AdPlace> adPlace, Callback callback) {
  ShowFullScreen(interstitialZone, std::move(adPlace), std::move(callback));
}

// Needs a non-null place, which ShowFullScreen has checked. The outcome reaches the caller through
// the callback, at once when the zone is not ready and otherwise from the network's handlers.
void KelAd::ShowAd(Zone& zone, std::shared_ptr<AdPlace> place, Callback callback) {
  Log::Info("KelAd.ShowAd: {}", zone.ZoneId());
  if (!zone.IsReady()) {
    OpenFailed(*place);
    if (callback) callback(false);
    return;
  }
  Zone* shown = &zone;
  // The first of closed, rewarded and error decides; the zone is idle after it, so the later ones only
  // log. The zone stays ready while the advert is up.
  auto ends = [shown, place, callback](bool rewarded) {
    if (!shown->IsReady()) return;
    // Set before the handlers run, so one that asks for another show finds the advert used up, and
    // the routine may load the next.
    shown->state = Zone::State::Idle;
    OnClosed(*place, rewarded);
    if (callback) callback(rewarded);
  };
  // The handlers stand for opened, closed, rewarded and error. A reward followed by a close gives
  // callback(true) once; a close that comes first settles the show as false.
  engine::Service<AdNetwork>().ShowAd(
      zone.ZoneId(),
      [place](const std::string& id) {
        Log::Info("Pelquin.ShowAd.OnOpenAd: {}", id);
        OnOpened(*place);
      },
      [ends](const std::string& id) {
        Log::Info("Pelquin.ShowAd.OnCloseAd: {}", id);
        ends(false);
      },
      [ends](const std::string& id) {
        Log::Info("Pelquin.ShowAd.OnRewarded: {}", id);
        ends(true);
      },
      [shown, place, callback](const AdNetwork::Error& error) {
        Log::Warning("Pelquin.ShowAd.Error: {}", error.message);
        // An error after the end is only logged; one before it counts as a failed opening, so
        // OnClosed stays silent.
        if (!shown->IsReady()) return;
        shown->state = Zone::State::Idle;
        OpenFailed(*place);
        if (callback) callback(false);
      });
}

void KelAd::Banner::Show(std::shared_ptr<AdPlace> adPlace) {
  if (!adPlace || !adPlace->IsActive() || !PassesGate(*adPlace)) return;
  ++adPlace->Index;
  if (!bannerZone || !bannerZone->IsReady()) {
    OpenFailed(*adPlace);
    return;
  }
  Log::Info("KelAd.Banner.Show: {}", bannerZone->ZoneId());
  // Unlike a full-screen zone, which stays ready until its advert ends, the banner is used up as
  // it is displayed, so the routine may request the next one at its coming turn.
  bannerZone->state = Zone::State::Idle;
  engine::Service<AdNetwork>().DisplayBanner();
  OnOpened(*adPlace);
}

void KelAd::Banner::Hide() {
  Log::Info("KelAd.Banner.Hide: {}", bannerZone ? bannerZone->ZoneId() : std::string());
  engine::Service<AdNetwork>().HideBanner();
}

void KelAd::Rewarded::Request() {
  RequestFullScreen(rewaredZone, true);
}

void KelAd::Interstitial::Request() {
  RequestFullScreen(interstitialZone, false);
}

void KelAd::RequestFullScreen(Zone* zone, bool rewarded) {
  if (!BeginRequest(zone, rewarded ? "KelAd.Rewarded.Request: " : "KelAd.Interstitial.Request: ")) return;
  // Set before the network call: an answer that came within the call would otherwise be
  // overwritten with Loading, and the zone would never be requested again.
  zone->state = Zone::State::Loading;
  OnRequested(*zone);
  const char* loadedText =
      rewarded ? "Pelquin.requestRewardedVideo.Loaded: " : "Pelquin.requestInterstitial.Loaded: ";
  const char* errorText =
      rewarded ? "Pelquin.requestRewardedVideo.Error: " : "Pelquin.requestInterstitial.Error: ";
  auto onResponse = [zone, loadedText](const std::string& id) {
    zone->state = Zone::State::Ready;
    Log::Info("{}{}", loadedText, id);
    OnLoaded(*zone);
  };
  auto onError = [zone, errorText](const AdNetwork::Error& error) {
    // Idle again, so the routine itself is the retry: it asks anew at its next look at this zone.
    zone->state = Zone::State::Idle;
    Log::Warning("{}{}", errorText, error.message);
    OnLoadFailed(*zone);
  };
  AdNetwork& network = engine::Service<AdNetwork>();
  if (rewarded) {
    network.RequestRewardedVideo(zone->ZoneId(), onResponse, onError);
  } else {
    network.RequestInterstitial(zone->ZoneId(), onResponse, onError);
  }
}

void KelAd::Banner::Request() {
  Zone* zone = bannerZone;
  if (!BeginRequest(zone, "KelAd.Banner.Request: ")) return;
  zone->state = Zone::State::Loading;
  OnRequested(*zone);
  engine::Service<AdNetwork>().ShowBanner(
      zone->ZoneId(), AdNetwork::kStandardBanner, AdNetwork::CenterHorizontal, AdNetwork::Bottom,
      [zone](const std::string& id) {
        // A loaded banner stays hidden until a place shows it.
        engine::Service<AdNetwork>().HideBanner();
        // Ready comes after the hide, so a listener of OnLoaded that shows the banner at once does
        // not have it hidden again.
        zone->state = Zone::State::Ready;
        Log::Info("Pelquin.showBannerAd.Loaded: {}", id);
        OnLoaded(*zone);
      },
      [zone](const AdNetwork::Error& error) {
        zone->state = Zone::State::Idle;
        Log::Warning("Pelquin.showBannerAd.Error: {}", error.message);
        OnLoadFailed(*zone);
      });
}

}  // namespace Kel
