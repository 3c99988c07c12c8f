/*
 * Gives objects an id on construction and turns ids back into pointers. Constructor and destructor
 * keep a shared slot table current, and Resolve checks an id against it.
 */
#include "platform/core/Object.h"

#include <cassert>

#include "platform/core/SlotTable.h"

namespace engine {

namespace {

struct Slot {
  Object* object = nullptr;
  // Starts at 1, so a default ObjectId, with generation 0, cannot match a fresh slot.
  uint32_t generation = 1;
};

// Slot table shared by all objects.
struct Registry {
  SlotTable<Slot> slots;
  size_t live = 0;

  ObjectId Add(Object* object) {
    const uint32_t index = slots.Take();
    slots[index].object = object;
    ++live;
    return ObjectId{index, slots[index].generation};
  }

  void Remove(ObjectId id) {
    Slot& slot = slots[id.index];
    assert(slot.generation == id.generation);
    slot.object = nullptr;
    slots.Release(id.index);
    --live;
  }
};

// Never destroyed: objects owned by other statics may outlive any destruction order at exit.
Registry& GetRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

// Registration happens in the base constructor, so derived constructors can already use the id.
Object::Object() : id(GetRegistry().Add(this)) {}

Object::~Object() {
  GetRegistry().Remove(id);
}

Object* Object::Resolve(ObjectId id) {
  const Registry& registry = GetRegistry();
  if (id.index == 0 || id.index >= registry.slots.size()) return nullptr;
  const Slot& slot = registry.slots[id.index];
  // An id {5, 1} gives null once slot 5 has moved to generation 2.
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
  return GetRegistry().live;
}

}  // namespace engine
