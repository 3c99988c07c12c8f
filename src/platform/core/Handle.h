// Handle<T>: a weak reference to a scene object or component. It reads as none once its target is
// destroyed, so holding one across frames is always safe; dereference it only for the span of a call.
#pragma once

#include <cassert>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : id(object ? object->GetInstanceId() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : id(other.Id()) {}

  // The live target, or nullptr.
  [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Resolve(id)); }
  // Reaching through a handle needs a live target: an empty or stale one here is a bug of the caller,
  // who tests the handle first or takes Get() and tests that.
  T* operator->() const { return Live(); }
  T& operator*() const { return *Live(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(const Handle& other) const { return id == other.id; }
  bool operator==(const T* object) const { return Get() == object; }
  ObjectId Id() const { return id; }
  void Reset() { id = {}; }

  // Points the handle at `object` when it is a T; otherwise leaves it empty. Used by loaders and clones
  // that only know the target as an Object.
  static Handle FromObject(Object* object) {
    Handle h;
    if (auto* t = dynamic_cast<T*>(object)) h.id = t->GetInstanceId();
    return h;
  }

 private:
  T* Live() const {
    T* target = Get();
    assert(target && "dereference of an empty or stale handle");
    return target;
  }

  ObjectId id;
};

}  // namespace engine
