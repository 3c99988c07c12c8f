// BotSkill: how well the autoplay bot plays. The perfect bot (skill 1) asks the physics what lies under
// the ball; a person (below 1) sees the screen a reaction time late, reads a little ahead, keeps
// pressing a while once decided and now and then misjudges a piece; the holder never lifts the finger.
// The traits of a person follow the skill from a beginner (0) to a good player (about 0.8).
#pragma once

#include <string>

namespace Kel {

struct BotTraits {
  float reaction = 0;        // seconds from what is drawn to the finger's answer, on average
  float reactionSpread = 0;  // the spread of each reaction, as a log-normal sigma
  float anticipation = 0;    // seconds the player reads the turning tower ahead of what is seen (making
                             // up for part or all of the reaction time)
  float margin = 0;          // seconds either side of that moment that must be clear too
  float hold = 0;            // seconds the finger stays down at least, once pressed
  float misjudge = 0;        // the chance that a death zone coming under the ball is not seen in time
  int ringsSeen = 1;         // rings looked at: the top one and those the ball would smash through next
};

struct BotSkill {
  enum class Kind { Perfect, Person, Holder };
  Kind kind = Kind::Perfect;
  float level = 1;  // 0 a beginner ... 1 the perfect bot

  // The skill the command line gives: `holds` for the holder, else `level` (1 or more is perfect).
  static BotSkill Of(float level, bool holds);
  BotTraits Traits() const;
  // "hold", or the level as the command line writes it ("0.5", "1").
  std::string Name() const;
};

}  // namespace Kel
