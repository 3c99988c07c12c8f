// Autoplay: the bot of `ringfall --autoplay`, which plays the game through its real screens as a person
// would, with the pointer only: it taps to start, holds while the ball can smash the top ring and lifts
// before a death zone, goes on from the win screen without the claim advert, declines revives, tries
// again after a loss, closes adverts once their close button is there and opens the chests it has keys
// for. With --levels N it quits after N attempts (AutoplayReport). A watchdog ends a run in which a
// screen or an attempt stops moving on. It lives on a persistent object made at start-up for a scene
// with the game in it.
#pragma once

#include "gameplay/BotFinger.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "screens/autoplay/AutoplayFinger.h"
#include "screens/autoplay/AutoplayReport.h"
#include "screens/autoplay/AutoplayScreens.h"

namespace Brimel {
class GameManager;
}

namespace Kel {

class Autoplay : public engine::Component {
  ENGINE_OBJECT(Autoplay, engine::Component)

 public:
  // A screen on top this long without moving on (a minute at 60 frames a second) is stuck.
  static constexpr long kScreenFrames = 60L * 60;
  // An attempt this long (five minutes) is stuck.
  static constexpr long kAttemptFrames = 60L * 300;

  // Start-up: the bot joins a run with --autoplay whose scene holds the game.
  static void OnRuntimeInitialized();

  // The attempts to play before quitting (0 plays on), and whether the lines tell the memory held.
  void Plan(int attempts, bool withMemory);
  // How the bot plays a level (the perfect bot unless told).
  void UseBot(BotFinger bot);

  void Start() override;
  void Update() override;

  const AutoplayReport& Report() const { return report; }

 private:
  // The screen on top is `top`: counts its frames and trips the watchdog; true while it may act.
  bool Watch(const engine::Object* top, const char* what, bool playing);

  engine::Handle<Brimel::GameManager> game;
  AutoplayFinger finger;
  BotFinger bot;
  AutoplayReport report{0, false};
  AutoplayNotes notes;
  engine::ObjectId onTop{};
  long frame = 0;
  long framesOnTop = 0;
};

}  // namespace Kel
