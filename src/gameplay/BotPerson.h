// BotPerson: the bot that plays like a person. Every frame it keeps a view of the tower as drawn
// (BotView) and acts on the view a reaction time old: it presses while, reading the turning tower a
// little ahead, no death zone comes under the ball, on the top ring nor on the rings below that the
// ball would smash through next, as far down as the player looks; once down the finger stays a while,
// once up a moment; a player tired of waiting for a moment that suits every ring looked at taps the top
// ring, knowing the ball lands on a death zone; now and then a death zone coming under the ball is not
// seen until a reaction time later. Each reaction time is drawn
// anew, so a person never answers the same twice; the seed makes a run repeatable.
#pragma once

#include <array>
#include <cstdint>

#include "gameplay/BotSkill.h"
#include "gameplay/BotView.h"
#include "platform/core/Object.h"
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
  // Whether pressing looks safe from `view`, judging `depth` rings from the top.
  bool LooksSafe(const BotView& view, int depth) const;
  // A piece of the top ring (not a gap) is under the ball at the moment the player reads.
  bool PieceToBreak(const BotView& view) const;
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
  double seenAt = -1e9;  // the frame time last seen
  bool lookedSafe = true;
  double missedUntil = -1;
  bool tapping = false;  // this press is a tap: it lifts once the finger has been down long enough
  bool tapped = false;   // the last press was a tap, on the ring below
  engine::ObjectId tappedRing{};
};

}  // namespace Kel
