// SlotTable: slots reused through a free list, each with a generation that moves on at every release,
// so an id (index and generation) kept past its slot's release never matches again. Slot 0 is never
// handed out: index 0 means none. `Slot` has a `uint32_t generation` that starts at 1.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

template <class Slot>
class SlotTable {
 public:
  // A free slot: one released earlier, else a new one at the end (the table grows; references into it
  // may move).
  uint32_t Take() {
    if (!freeSlots.empty()) {
      const uint32_t index = freeSlots.back();
      freeSlots.pop_back();
      return index;
    }
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
  }
  // Gives the slot back for reuse, its generation moved on (past 0, which no id has).
  void Release(uint32_t index) {
    Slot& slot = slots[index];
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(index);
  }

  // Room for `count` slots, so taking that many grows nothing.
  void Reserve(size_t count) {
    slots.reserve(count + 1);
    freeSlots.reserve(count);
  }
  Slot& operator[](uint32_t index) { return slots[index]; }
  const Slot& operator[](uint32_t index) const { return slots[index]; }
  // One past the highest index: slots 1 to size() - 1 exist, taken or free.
  size_t size() const { return slots.size(); }

 private:
  std::vector<Slot> slots{1};
  std::vector<uint32_t> freeSlots;
};

}  // namespace engine
