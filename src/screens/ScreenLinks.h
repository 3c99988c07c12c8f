// ScreenLinks: opens a screen by its type name through the game manager, for screens that a screen
// leads to but does not otherwise depend on (settings, shop, chests, the next state). A name that no
// screen type carries is logged with the caller's prefix and nothing opens.
#pragma once

#include <string>

#include "frame/GameManager.h"

namespace Kel {

class ScreenLinks {
 public:
  [[nodiscard]] static Brimel::GameState* OpenPopup(const std::string& name, const char* caller);
  [[nodiscard]] static Brimel::GameState* OpenState(const std::string& name, bool resetStack,
                                                    const char* caller);
};

}  // namespace Kel
