// State_Main: the home screen, opened when start-up is over. Its template ("Menus/State_Main") and its
// behaviour come with the home screen itself.
#pragma once

#include "frame/GameState.h"

namespace Kel {

class State_Main : public Brimel::GameState {
  ENGINE_OBJECT(State_Main, Brimel::GameState)
};

}  // namespace Kel
