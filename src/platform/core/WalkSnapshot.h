// WalkSnapshot: the ids a walk over components or children visits, taken before the walk calls out. A
// callback may reparent, destroy or disable what the walk is visiting, so each entry is resolved again
// and skipped once dead. Walks nest (a callback can start another), so all snapshots share one stack and
// each pops its own entries when it goes; the stack is reused, so a walk allocates nothing in steady play.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class GameObject;

namespace detail {
// Made on first use and never destroyed, so it exists before any object and outlives every static that
// destroys some (whatever the order statics start and end in).
inline std::vector<ObjectId>& WalkStack() {
  static std::vector<ObjectId>* const stack = new std::vector<ObjectId>();
  return *stack;
}
}  // namespace detail

class WalkSnapshot {
 public:
  WalkSnapshot() : begin(detail::WalkStack().size()), end(begin) {}
  ~WalkSnapshot() { detail::WalkStack().resize(begin); }
  WalkSnapshot(const WalkSnapshot&) = delete;
  WalkSnapshot& operator=(const WalkSnapshot&) = delete;

  // Add only before the walk calls out: a nested snapshot taken meanwhile sits above this one.
  void Add(const Object* object) {
    detail::WalkStack().push_back(object->GetInstanceId());
    end = detail::WalkStack().size();
  }
  void AddComponents(const GameObject* object);
  void AddChildren(const GameObject* object);  // the children's game objects

  size_t Size() const { return end - begin; }
  ObjectId Id(size_t i) const { return detail::WalkStack()[begin + i]; }
  // The i-th entry if it is still alive, else nullptr.
  template <class T>
  T* Get(size_t i) const {
    return static_cast<T*>(Object::Resolve(Id(i)));
  }

 private:
  size_t begin;
  size_t end;
};

}  // namespace engine
