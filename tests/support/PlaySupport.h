// Helpers for tests and benchmarks of a level in play.
#pragma once

namespace testing_support {

// Every piece of the loaded level's obstacles (the end obstacle aside) breaks, so a press runs through
// the whole stack.
void MakeEveryPieceBreakable();

}  // namespace testing_support
