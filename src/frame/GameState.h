// GameState: a screen of the game, a state (one at a time) or a popup (stacked above it). A screen's
// template is "Menus/" followed by its type name, the name its ENGINE_DEFINE_TYPE registers, so the
// name is written once and every caller opens screens by type.
#pragma once

#include <string>
#include <type_traits>

#include "frame/Base.h"

namespace Brimel {

class GameState : public Base {
  ENGINE_OBJECT(GameState, Base)

 public:
  // Starts hiding the screen; returns the seconds after which it may be destroyed.
  virtual float PreClose();
  // The screen's answer to the back key: by default the game manager closes it.
  virtual void Back();
  // Names the screen's object after its type, which keeps template names equal to type names (tools).
  virtual void Reset();
};

// The registered type of a screen class: its name is the screen's template name.
template <class T>
const engine::TypeInfo& ScreenType() {
  static_assert(std::is_base_of_v<GameState, T>, "screens derive from GameState");
  return T::StaticType();
}

}  // namespace Brimel
