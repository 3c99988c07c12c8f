// KelGame: the start-up sequence of the game object. When it starts it shows the loading popup, asks
// the configuration server for the remote configuration (applied whenever it arrives), gives it two
// seconds, runs the start-up actions that other code registered, lets the services wire themselves
// (adverts, analytics, notifications, the A/B group) and seeds a new player. The concrete game class
// completes it (first-session hook, the first screen).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "platform/core/Routine.h"

namespace Kel {

class KelGame : public Brimel::GameManager {
  ENGINE_OBJECT(KelGame, Brimel::GameManager)

 public:
  struct PriorityAction {
    int priority = 0;
    std::function<void()> onLoaded;
  };

  // The designed wait of the loading screen, in real seconds, before the start-up actions.
  static constexpr float kLoadingSeconds = 2;

  // Start-up actions, run by priority (smallest first) two seconds after start.
  static inline std::vector<PriorityAction> actions;

  // The game object seen as a KelGame: the one in the scene, or a new persistent "Game" object.
  static KelGame* Kelgame();
  // Registers a start-up action; register before the start routine's second part (two seconds in).
  static void AddOnLoaded(int priority, std::function<void()> OnLoaded);

  // The configuration file for an address, an asset version and a moment in ticks:
  // address + version + "/config.txt?" + ticks (the ticks only keep caches from answering).
  static std::string ConfigurationUrl(const std::string& address, int version, int64_t ticks);
  // The configuration server of this run: --config-url when given, else the configuration's address.
  // Empty (and logged) when there is none or it may not be used (plain http is for servers on this
  // machine).
  static std::string ConfigurationServer();

  void Awake() override;
  void Start() override;

  // The start routine; the game class runs it to its end and then opens its first screen.
  virtual engine::Routine StartSequence();
  virtual void OnFirstSession() = 0;
  // Called by OnRemoteConfig once the group is read, before the configuration is saved.
  virtual void OnRemoteConfigRecieved() = 0;

  // Reads the A/B group from the analytics service's remote values (the stored group while they are
  // not ready), lets the game react and saves the configuration. Runs in the services' start-up stage
  // and again on every later delivery of remote values.
  void OnRemoteConfig();

 protected:
  // Steps of the start routine.
  static void RequestRemoteConfiguration();
  static void RunStartupActions();

 private:
  static inline engine::Handle<KelGame> kelgame;
};

}  // namespace Kel
