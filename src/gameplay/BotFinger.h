// BotFinger: the finger of the bot that plays, asked each frame whether it is down. The perfect bot
// holds while the ball can smash the top ring and lifts before a death zone turns under it, asking the
// physics what lies below the ball now and a moment ahead, whichever way the stack turns; a person
// (BotPerson) plays from what the screen showed a reaction time ago; the holder never lifts. The
// tuning scene's bot, the game's autoplay and the playtest tool share it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gameplay/BotSkill.h"

namespace Kel {

class BotPerson;
class Hero;

class BotFinger {
 public:
  explicit BotFinger(BotSkill skill = {}, uint32_t seed = 0);
  ~BotFinger();
  BotFinger(BotFinger&&) noexcept;
  BotFinger& operator=(BotFinger&&) noexcept;

  // The perfect bot's judgement: true while pressing is safe, no death zone under the ball or about to
  // turn under it.
  static bool WantsPress(const Hero& hero);

  // Whether the finger is down this frame, at game time `now`, while the hero plays.
  bool Decide(const Hero& hero, double now);
  // A new attempt begins.
  void NewAttempt();
  const BotSkill& Skill() const { return skill; }

 private:
  BotSkill skill;
  std::unique_ptr<BotPerson> person;  // for a person only
};

// The seed of the bot's draws for a run: the command line's --bot-seed, which then seeds the engine's
// generator too, so that the game's own rolls (rewards, the tower's starting turn) repeat with it and
// two runs print the same lines; without one, a seed of its own.
uint32_t RunBotSeed(const std::optional<uint32_t>& botSeed);

}  // namespace Kel
