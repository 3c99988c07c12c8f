/*
 * Keeps one list of layer names for the whole program, where a name's index is its place in the
 * drawing order. Names are only appended, so a position once handed out stays right.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
struct LayerList {
  std::vector<std::string> names{"Default", "ShopEffects"};
  unsigned stamp = 1;
};
// Built on first call, so it is ready even for another file's static initialiser.
LayerList& List() {
  static LayerList list;
  return list;
}
}  // namespace

int SortingLayers::Order(std::string_view name) {
  const auto& names = List().names;
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

bool SortingLayers::Exists(std::string_view name) {
  const auto& names = List().names;
  return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& SortingLayers::Names() {
  return List().names;
}

void SortingLayers::Add(std::string_view name) {
  if (Exists(name)) return;
  List().names.emplace_back(name);
  ++List().stamp;
}

unsigned SortingLayers::Stamp() {
  return List().stamp;
}

}  // namespace engine
