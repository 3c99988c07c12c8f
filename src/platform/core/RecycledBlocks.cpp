/*
 * Serves small blocks from per-thread free lists, one for each 16-byte step of size. A chunk from
 * the heap is cut into blocks with a header each, and a block moves between caller and list while
 * its header stays as it is. Take pops a block, Give reads the header to choose the list and
 * pushes it back, and Reserve and TopUp fill lists ahead of need. The ready counts follow every
 * push and pop, since the refill sums rest on them.
 */
#include "platform/core/RecycledBlocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

namespace engine {

namespace {

constexpr size_t kAlign = 16;
constexpr size_t kClasses = RecycledBlocks::kLargest / kAlign;
constexpr uint32_t kLarge = 0xffffffffu;
constexpr size_t kChunkBytes = 16 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

// Sits before every block and keeps it 16-aligned: which list the block goes back to.
struct alignas(kAlign) Header {
  uint32_t sizeClass;
};

// Lies in the block's own memory while it is free, so the list costs no extra space and the next
// user simply overwrites the link.
struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::array<FreeBlock*, kClasses> free{};
  std::array<size_t, kClasses> ready{};
  std::array<bool, kClasses> used{};
};

// Per thread, never destroyed: a thread's blocks outlive it on no list (rare, and small).
Lists& ThreadLists() {
  thread_local Lists* lists = new Lists();
  return *lists;
}

// Class n holds up to (n + 1) * 16 bytes: 16 gives class 0, 17 gives class 1, and 2048 gives 127,
// the last. A size of 0 is handled apart because size - 1 would wrap.
size_t ClassOf(size_t size) {
  return (size == 0 ? 0 : (size - 1) / kAlign);
}

size_t BlockBytes(size_t sizeClass) {
  return sizeof(Header) + (sizeClass + 1) * kAlign;
}

void AddChunk(Lists& lists, size_t sizeClass, size_t count) {
  const size_t bytes = BlockBytes(sizeClass);
  char* chunk = static_cast<char*>(::operator new(bytes* count));
  for (size_t i = 0; i < count; ++i) {
    char* at = chunk + i * bytes;
    reinterpret_cast<Header*>(at)->sizeClass = static_cast<uint32_t>(sizeClass);
    auto* block = reinterpret_cast<FreeBlock*>(at + sizeof(Header));
    block->next = lists.free[sizeClass];
    lists.free[sizeClass] = block;
  }
  lists.ready[sizeClass] += count;
  lists.used[sizeClass] = true;
}

}  // namespace

void* RecycledBlocks::Take(size_t size) {
  if (!kRecycle || size > kLargest) {
    char* at = static_cast<char*>(::operator new(sizeof(Header) + size));
    // Marks the block so that Give returns it to the heap; the mark is far above any real class.
    reinterpret_cast<Header*>(at)->sizeClass = kLarge;
    return at + sizeof(Header);
  }
  const size_t sizeClass = ClassOf(size);
  Lists& lists = ThreadLists();
  if (!lists.free[sizeClass])
    AddChunk(lists, sizeClass, std::max<size_t>(4, kChunkBytes / BlockBytes(sizeClass)));
  FreeBlock* block = lists.free[sizeClass];
  lists.free[sizeClass] = block->next;
  --lists.ready[sizeClass];
  return block;
}

void RecycledBlocks::Give(void* block) noexcept {
  if (!block) return;
  char* at = static_cast<char*>(block) - sizeof(Header);
  const uint32_t sizeClass = reinterpret_cast<Header*>(at)->sizeClass;
  if (sizeClass == kLarge) {
    ::operator delete(at);
    return;
  }
  // The releasing thread's list gets the block, even when another thread took it.
  Lists& lists = ThreadLists();
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.free[sizeClass];
  lists.free[sizeClass] = free;
  ++lists.ready[sizeClass];
}

void RecycledBlocks::Reserve(size_t size, size_t count) {
  if (!kRecycle || size > kLargest) return;
  const size_t sizeClass = ClassOf(size);
  Lists& lists = ThreadLists();
  if (lists.ready[sizeClass] < count) AddChunk(lists, sizeClass, count - lists.ready[sizeClass]);
}

bool RecycledBlocks::Recycles() {
  return kRecycle;
}

void RecycledBlocks::TopUp(size_t count) {
  if (!kRecycle) return;
  Lists& lists = ThreadLists();
  for (size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass) {
    // At most a chunk's worth of each size, so the larger sizes do not hold much idle.
    const size_t wanted = std::min(count, kChunkBytes / BlockBytes(sizeClass));
    // Give does not set used, so a size this thread has only released is not topped up.
    if (lists.used[sizeClass] && lists.ready[sizeClass] < wanted)
      AddChunk(lists, sizeClass, wanted - lists.ready[sizeClass]);
  }
}

size_t RecycledBlocks::Ready(size_t size) {
  if (!kRecycle || size > kLargest) return 0;
  return ThreadLists().ready[ClassOf(size)];
}

}  // namespace engine
