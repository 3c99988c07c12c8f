// RenderRegistry: the enabled cameras, lights and renderers, kept by the components themselves as they
// are enabled and disabled, so a frame never walks the scene to find what to draw.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A list of live items where each item remembers its own position, so removal is O(1) (the last item
// moves into the hole). Order is not kept, so nothing may depend on it.
template <class T>
class RegistryList {
 public:
  void Add(T* item, int32_t& index) {
    if (index >= 0) return;
    index = static_cast<int32_t>(items.size());
    items.push_back(item);
    slots.push_back(&index);
  }
  void Remove(int32_t& index) {
    if (index < 0) return;
    const size_t last = items.size() - 1;
    const size_t at = static_cast<size_t>(index);
    items[at] = items[last];
    slots[at] = slots[last];
    *slots[at] = static_cast<int32_t>(at);
    items.pop_back();
    slots.pop_back();
    index = -1;
  }
  const std::vector<T*>& Items() const { return items; }
  size_t Size() const { return items.size(); }

 private:
  std::vector<T*> items;
  std::vector<int32_t*> slots;
};

}  // namespace engine
