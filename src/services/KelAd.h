// KelAd: the game's one way to adverts. It keeps the three zones of the advert network (rewarded videos,
// interstitials, banners) loading in the background, one zone a second for the life of the app, and
// shows an advert for a place of the game when a screen asks, telling the caller whether the reward was
// earned and telling listeners what happened. The zones' ids come from the configuration; their load
// state lives here. Places are configuration records held through shared pointers, so a place stays
// whole until its advert has ended even if a new configuration arrives meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/KelAdRecords.h"
#include "config/records/AdPlaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Kel {

class KelAd {
 public:
  using AdPlace = KelAdPlace;
  // Called once per show with true when the player earned the reward.
  using Callback = std::function<void(bool)>;

  // A zone of the network: its ids from the configuration and whether an advert is loaded in it.
  class Zone {
   public:
    enum class State { Idle = 0, Loading = 1, Ready = 2 };

    Zone() = default;
    explicit Zone(KelAdZone zoneIds) : ids(std::move(zoneIds)) {}

    const KelAdZone& Ids() const { return ids; }
    const std::string& ZoneId() const { return ids.zoneGoogle; }
    State CurrentState() const { return state; }
    bool IsIdle() const { return state == State::Idle; }
    bool IsReady() const { return state == State::Ready; }
    // A zone without an id is switched off: it is never requested.
    bool IsOff() const { return ids.IsOff(); }

   private:
    friend class KelAd;
    KelAdZone ids;
    State state = State::Idle;
  };

  // Runs the request routine on the persistent "KelAd" object.
  class AdMono : public engine::Component {
    ENGINE_OBJECT(AdMono, engine::Component)

   public:
    void Start() override;

   private:
    engine::Routine RequestRoutine();
  };

  // The three zones, set by Initialize; null before it.
  inline static Zone* bannerZone = nullptr;
  inline static Zone* rewaredZone = nullptr;
  inline static Zone* interstitialZone = nullptr;

  // Asked before every show; a place it refuses is not shown. Lets every place through by default.
  inline static std::function<bool(const AdPlace&)> OnPreOpen = [](const AdPlace&) { return true; };
  inline static engine::Event<const Zone&> OnRequested;            // a zone started loading
  inline static engine::Event<const Zone&> OnLoaded;               // a zone has an advert ready
  inline static engine::Event<const Zone&> OnLoadFailed;           // a zone's load failed
  inline static engine::Event<const AdPlace&> OnOpened;            // an advert for the place is on screen
  inline static std::function<void(const AdPlace&)> OnOpenFailed;  // showing one for the place failed
  // A full-screen advert ended; true when the player earned the reward.
  inline static engine::Event<const AdPlace&, bool> OnClosed;

  // The end of a launch: the zones, their answers and every handler are forgotten, so the next launch
  // initialises afresh.
  static void ForgetLaunch();

  // Takes the zones (all idle) and starts the request routine. Call once before anything else.
  static void Initialize(const KelAdZone& banner, const KelAdZone& rewarded, const KelAdZone& interstitial);

  // Shows an advert for the place by its type. A banner place never calls the callback.
  static void Show(std::shared_ptr<AdPlace> place, Callback callback = {});
  // A place of the player's variant of the configuration in force, e.g. Place(&Config::AdPlaces::prelose).
  [[nodiscard]] static std::shared_ptr<AdPlace> Place(AdPlace Config::AdPlaces::*member);
  // The common show path of full-screen adverts.
  static void ShowAd(Zone& zone, std::shared_ptr<AdPlace> place, Callback callback);

  struct Rewarded {
    static void Show(std::shared_ptr<AdPlace> adPlace, Callback callback);
    static void Request();  // starts loading the zone if it is idle
  };
  struct Interstitial {
    static void Show(std::shared_ptr<AdPlace> adPlace, Callback callback);
    static void Request();
  };
  struct Banner {
    static void Show(std::shared_ptr<AdPlace> adPlace);  // displays the loaded banner
    static void Hide();
    static void Request();
  };

 private:
  static void RequestFullScreen(Zone* zone, bool rewarded);
};

}  // namespace Kel
