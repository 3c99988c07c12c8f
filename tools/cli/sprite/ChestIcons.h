// ChestIcons: the pictures of the chest board and the rewards popup: a chest with its lid thrown open
// and light pouring out, and the soft rays that burst behind a chest as it opens or a reward appears.
#pragma once

#include "Canvas.h"

namespace sprite {

void DrawChestOpen(Canvas& canvas);  // 128 by 128
void DrawRays(Canvas& canvas);       // 256 by 256, white, to be tinted

}  // namespace sprite
