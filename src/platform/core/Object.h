// Object: the base of everything that lives in a scene (game objects and components). Each object
// holds an id made of a slot and a generation; weak handles keep only the id, so a handle to a
// destroyed object resolves to none even when its memory or slot has been reused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/RecycledBlocks.h"

namespace engine {

class TypeInfo;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 means "no object"

  explicit operator bool() const { return generation != 0; }
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Scene objects and components live in recycled blocks: a level built after another takes the
  // blocks of the one thrown away rather than thousands of new ones from the heap.
  static void* operator new(std::size_t size) { return RecycledBlocks::Take(size); }
  static void operator delete(void* block) noexcept { RecycledBlocks::Give(block); }

  ObjectId GetInstanceId() const { return id; }
  virtual const TypeInfo& GetType() const = 0;

  // Resolves an id to its live object, or nullptr when the object is gone.
  static Object* Resolve(ObjectId id);
  static size_t LiveCount();

 private:
  friend class CloneContext;
  ObjectId id;
  // Scratch space used while cloning a tree: the clone made of this object during clone pass `cloneEpoch`.
  Object* cloneTarget = nullptr;
  uint32_t cloneEpoch = 0;
};

}  // namespace engine
