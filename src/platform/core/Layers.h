// Layers: the 32 named object layers. The engine names the first few; the game names its own at
// start-up (physics uses them for its collision matrix, cameras for culling).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // The layer number of a name, or -1.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetName(int layer, std::string_view name);
};

}  // namespace engine
