// SortingLayers: the project's named sorting layers, in drawing order. Transparent pieces, particles and
// trails draw layer by layer, then by their order within the layer. "ShopEffects" (the particles of shop
// previews) draws over "Default".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // The position of a layer in the drawing order; an unknown name counts as "Default" (0).
  static int Order(std::string_view name);
  static bool Exists(std::string_view name);
  static const std::vector<std::string>& Names();
  // Adds a layer at the end of the order (drawn over every other); nothing when it exists.
  static void Add(std::string_view name);
  // Raised whenever the list changes, so renderers can refresh what they cached.
  static unsigned Stamp();
};

}  // namespace engine
