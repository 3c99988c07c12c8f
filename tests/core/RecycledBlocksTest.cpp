// Recycled blocks: every size gets a usable block aligned to 16, a block given back is the next one
// handed out of its size class, a reservation makes that many ready at once, blocks past the largest
// class are plain heap blocks, and a standard list on the allocator keeps what it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/RecycledBlocks.h"

namespace {

using engine::RecycledBlocks;

TEST(RecycledBlocksTest, EverySizeGetsAWritableBlockAlignedTo16) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{100}, size_t{2047},
                      RecycledBlocks::kLargest, RecycledBlocks::kLargest + 1, size_t{100000}}) {
    void* block = RecycledBlocks::Take(size);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << size;
    std::memset(block, 0xab, size);
    RecycledBlocks::Give(block);
  }
  RecycledBlocks::Give(nullptr);
}

TEST(RecycledBlocksTest, ABlockGivenBackIsTheNextTakenOfItsSizeClass) {
  if (!RecycledBlocks::Recycles()) GTEST_SKIP() << "blocks are plain heap blocks under AddressSanitizer";
  struct Case {
    size_t given, taken;
    bool same;
  };
  const Case cases[] = {
      {40, 40, true},                     // the same size
      {40, 33, true},                     // 33 to 48 bytes share a class
      {40, 48, true},   {40, 49, false},  // the next class
      {40, 32, false},                    // the one before
      {300, 300, true},                   // larger, still recycled
  };
  for (const Case& c : cases) {
    void* first = RecycledBlocks::Take(c.given);
    RecycledBlocks::Give(first);
    void* second = RecycledBlocks::Take(c.taken);
    EXPECT_EQ(second == first, c.same) << c.given << " then " << c.taken;
    RecycledBlocks::Give(second);
  }
}

TEST(RecycledBlocksTest, AReservationMakesThatManyReadyAndEachTakeUsesOne) {
  if (!RecycledBlocks::Recycles()) GTEST_SKIP() << "blocks are plain heap blocks under AddressSanitizer";
  constexpr size_t kSize = 720;  // a size nothing else in this test program takes
  RecycledBlocks::Reserve(kSize, 50);
  const size_t ready = RecycledBlocks::Ready(kSize);
  ASSERT_GE(ready, 50u);
  std::vector<void*> taken;
  for (int i = 0; i < 50; ++i) taken.push_back(RecycledBlocks::Take(kSize));
  EXPECT_EQ(RecycledBlocks::Ready(kSize), ready - 50);
  for (void* block : taken) RecycledBlocks::Give(block);
  EXPECT_EQ(RecycledBlocks::Ready(kSize), ready);
  EXPECT_EQ(RecycledBlocks::Ready(RecycledBlocks::kLargest + 1), 0u) << "large blocks are never kept";
}

TEST(RecycledBlocksTest, AListOnTheAllocatorKeepsWhatItHoldsAsItGrows) {
  std::vector<int, engine::RecycledAllocator<int>> list;
  for (int i = 0; i < 5000; ++i) list.push_back(i * 3);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(list[static_cast<size_t>(i)], i * 3);
  std::vector<int, engine::RecycledAllocator<int>> copy = list;
  list.clear();
  list.shrink_to_fit();
  EXPECT_EQ(copy.size(), 5000u);
  EXPECT_EQ(copy.back(), 4999 * 3);
}

}  // namespace
