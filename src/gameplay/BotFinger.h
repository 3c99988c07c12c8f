// BotFinger: the judgement of a bot that plays like a person, asked each frame: hold the finger while
// the ball can smash the top ring, lift it before a death zone turns under the ball. It asks the physics
// what lies below the ball now and a moment ahead, whichever way the stack turns. The tuning scene's
// bot and the game's autoplay share it.
#pragma once

namespace Kel {

class Hero;

class BotFinger {
 public:
  // True while pressing is safe: no death zone under the ball or about to turn under it.
  static bool WantsPress(const Hero& hero);
};

}  // namespace Kel
