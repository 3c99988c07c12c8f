// State_Main: the home screen, opened when start-up is over. Its template ("Menus/State_Main") and most
// of its behaviour come with the home screen itself; preparing the play model for the next attempt is
// here already.
#pragma once

#include "frame/GameState.h"

namespace Kel {

class State_Main : public Brimel::GameState {
  ENGINE_OBJECT(State_Main, Brimel::GameState)

 public:
  // Rebuilds the play model for the profile's level: hero and boost, number and name, the level-end
  // reward (rolled now, before play) and the level's colours.
  static void ResetLevelModel();
};

}  // namespace Kel
