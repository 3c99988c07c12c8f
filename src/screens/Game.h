// Game: the class of the game object. It runs the start-up sequence to its end and then opens the home
// screen; on a player's first session it seeds the profile first.
#pragma once

#include "platform/core/Handle.h"
#include "screens/boot/KelGame.h"

namespace Kel {

class Game : public KelGame {
  ENGINE_OBJECT(Game, KelGame)

 public:
  // The game object: the one in the scene, or a new "Game" object.
  static Game* Instance();

  engine::Routine StartSequence() override;
  void OnFirstSession() override;
  void OnRemoteConfigRecieved() override;

 private:
  static inline engine::Handle<Game> instance;
};

}  // namespace Kel
