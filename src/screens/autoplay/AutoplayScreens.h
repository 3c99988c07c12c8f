// AutoplayScreens: what the autoplay bot does on each screen of the game, one small handler per screen
// type, found by the screen's type name. A handler looks at its screen and at most taps one thing or
// moves the finger; the bot calls it every frame while that screen is on top. A screen without a
// handler is waited on (the bot's watchdog ends a wait that never ends). Adding a screen is adding one
// row to the table in AutoplayScreens.cpp.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Handle.h"

namespace engine {
class Button;
}

namespace Brimel {
class GameState;
}

namespace Kel {

class AutoplayFinger;
class BotFinger;
class AutoplayReport;
class Popup_OpenChest;

// What the bot remembers between frames about the chests it is opening.
struct AutoplayNotes {
  bool dailyOpening = false;  // the daily chest was tapped and its reward not yet told
  int gemsBefore = 0;         // the profile before the daily chest paid
  int keysBefore = 0;
  int heroBefore = 0;
  int boostBefore = 0;
  engine::Handle<Popup_OpenChest> toldBoard;  // the chest board whose openings were told
  bool shopAfterWin = false;                  // a level was won since the bot last looked at its gems
  int shopHero = -1;                          // the hero the bot went into the shop to buy, or -1
  int shopPrice = 0;
};

// One frame of the bot on the screen on top.
struct AutoplayTurn {
  Brimel::GameState& screen;
  AutoplayFinger& finger;
  BotFinger& bot;
  AutoplayReport& report;
  AutoplayNotes& notes;
  long frame = 0;           // frames since the bot began
  long framesOnScreen = 0;  // frames this screen has been on top

  // The screen's button at `path` (below the screen's object), or none.
  engine::Button* ButtonAt(std::string_view path) const;
  // Taps the button at `path` when it can be tapped now.
  bool Tap(std::string_view path);
  // The screen has been up long enough for a person to see it.
  bool Settled() const;
};

using AutoplayHandler = void (*)(AutoplayTurn&);

class AutoplayScreens {
 public:
  // Frames a screen is on top before the bot acts on it, as a person takes in what appeared.
  static constexpr long kSettleFrames = 20;

  // The handler of a screen type, or none.
  static AutoplayHandler For(const std::string& screenType);
};

}  // namespace Kel
