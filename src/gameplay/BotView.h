// BotView: what a player sees of the tower in one frame, as it is drawn: for the top rings, where
// each piece stands round the pole from the ball and whether it is a death zone, how
// fast the pieces pass under the ball, and whether the combo's fire makes the ball immortal. The bot
// that plays like a person decides from views a reaction time old, never from the physics.
#pragma once

#include "platform/core/Object.h"

namespace Kel {

class Hero;

struct BotRingView {
  static constexpr int kMaxPieces = 24;
  int count = 0;
  float offset[kMaxPieces] = {};  // degrees round the pole from the ball to the piece's centre
  bool deadly[kMaxPieces] = {};
  float halfWidth = 15;  // degrees from a piece's centre to its edge (the ring's pieces share a shape)
  engine::ObjectId obstacle{};

  // The piece under the ball once the ring has turned `turn` degrees further past it; -1 when none.
  int PieceUnderBall(float turn) const;
  bool DeadlyUnderBall(float turn) const;
};

struct BotView {
  double time = 0;  // game time of the frame
  bool immortal = false;
  static constexpr int kMaxRings = 4;  // the top ring and the ones below it
  int rings = 0;
  BotRingView ring[kMaxRings];
  float drift = 0;  // degrees a second the pieces move past the ball

  // The tower as drawn now; `before` (the view of the frame before, or null) gives the pieces' motion.
  static void Capture(const Hero& hero, double time, const BotView* before, BotView& into);
};

// An angle in degrees brought within -180 .. 180.
float WrapDegrees(float degrees);

}  // namespace Kel
