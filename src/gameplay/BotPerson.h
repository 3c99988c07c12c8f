// BotPerson: the bot that plays like a person. Every frame it keeps a view of the tower as drawn
// (BotView) and acts on the view a reaction time old: it presses while, reading the turning tower a
// little ahead, no death zone comes under the ball (nor, for a player who looks that far, under it on
// the ring below once the top one breaks); once down the finger stays a while; now and then a death
// zone coming under the ball is not seen until a reaction time later. Each reaction time is drawn
// anew, so a person never answers the same twice; the seed makes a run repeatable.
#pragma once

#include <array>
#include <cstdint>

#include "gameplay/BotSkill.h"
#include "gameplay/BotView.h"
#include "platform/core/SeededRandom.h"

namespace Kel {

class Hero;

class BotPerson {
 public:
  BotPerson(const BotTraits& traits, uint32_t seed);

  // A new attempt: what was seen of the last one is forgotten.
  void Reset();
  // Whether the finger is down this frame.
  bool Decide(const Hero& hero, double now);

  // The views kept: more than the slowest reaction at sixty frames a second.
  static constexpr int kViews = 64;

 private:
  const BotView& Seen(double time) const;
  // Whether pressing looks safe from `view`, judging the ring below as well when `belowToo`.
  bool LooksSafe(const BotView& view, bool belowToo) const;
  float DrawReaction();

  BotTraits traits;
  engine::SeededRandom random;
  std::array<BotView, kViews> views;
  int newest = -1;  // index of the newest view; -1 before the first
  int kept = 0;
  float reaction = 0;
  bool pressing = false;
  double pressedAt = 0;
  double liftedAt = -1;
  bool lookedSafe = true;
  double missedUntil = -1;
};

}  // namespace Kel
