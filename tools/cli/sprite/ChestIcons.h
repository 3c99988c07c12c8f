// ChestIcons: the pictures of the chest board and the rewards popup: a chest with its lid thrown open
// and light pouring out.
#pragma once

#include "Canvas.h"

namespace sprite {

void DrawChestOpen(Canvas& canvas);  // 128 by 128

}  // namespace sprite
