#include "platform/core/Object.h"

#include <cassert>

namespace engine {

namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot table shared by all objects. Slots are recycled through a free list; the generation grows on
// every release so stale ids never match again.
struct Registry {
  std::vector<Slot> slots{1};  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
  size_t live = 0;

  ObjectId Add(Object* object) {
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = object;
    ++live;
    return ObjectId{index, slots[index].generation};
  }

  void Remove(ObjectId id) {
    Slot& slot = slots[id.index];
    assert(slot.generation == id.generation);
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(id.index);
    --live;
  }
};

// Never destroyed: objects owned by other statics may outlive any destruction order at exit.
Registry& GetRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

Object::Object() : id(GetRegistry().Add(this)) {}

Object::~Object() {
  GetRegistry().Remove(id);
}

Object* Object::Resolve(ObjectId id) {
  const Registry& registry = GetRegistry();
  if (id.index == 0 || id.index >= registry.slots.size()) return nullptr;
  const Slot& slot = registry.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
  return GetRegistry().live;
}

}  // namespace engine
