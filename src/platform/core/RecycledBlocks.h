// RecycledBlocks: small blocks of memory that go back to a free list of their size when released and
// are handed out again, so what play makes and throws away again and again (routine frames, the physics
// library's proxies, nodes, bodies and contact manifolds) stops reaching the heap once a level has run.
// Sizes are rounded up to 16 bytes (the alignment every block gets); a block larger than kLargest is a
// plain heap block. Blocks are taken from the heap a chunk at a time and kept for the program's life.
// Each thread has its own lists. Under AddressSanitizer every block is a plain heap block, so the
// sanitizer still sees a block used after its release.
#pragma once

#include <cstddef>

namespace engine {

class RecycledBlocks {
 public:
  static constexpr size_t kLargest = 2048;

  // A block of at least `size` bytes, aligned to 16.
  static void* Take(size_t size);
  // Gives back a block from Take (null is ignored).
  static void Give(void* block) noexcept;
  // Makes room for `count` blocks of `size` bytes in one go, so that the next `count` takes of that size
  // need nothing from the heap.
  static void Reserve(size_t size, size_t count);
  // Makes at least `count` blocks (at most a chunk's worth) ready in every size this thread has used,
  // so that what play takes
  // next (a body's proxy, a routine's frame) finds one ready: called as a level finishes loading.
  static void TopUp(size_t count);
  // Blocks of `size` bytes ready on the free list.
  static size_t Ready(size_t size);
  // False under AddressSanitizer, where every block is a plain heap block.
  static bool Recycles();
};

// A standard allocator on recycled blocks, for the small lists that every scene object holds.
template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(RecycledBlocks::Take(n * sizeof(T))); }
  void deallocate(T* p, size_t) noexcept { RecycledBlocks::Give(p); }
  template <class U>
  bool operator==(const RecycledAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
