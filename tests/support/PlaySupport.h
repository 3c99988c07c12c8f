// Helpers for tests and benchmarks of a level in play.
#pragma once

#include "gameplay/Part.h"

namespace testing_support {

// Every piece of the loaded level's obstacles (the end obstacle aside) becomes of `type`.
void MakeEveryPiece(Kel::PartType type);
// Every piece breaks, so a press runs through the whole stack.
void MakeEveryPieceBreakable();
// Every breakable piece that may carry a gem and carries none gets one.
void GiveEveryPieceItsGem();

}  // namespace testing_support
