// The slot table behind object and routine ids: released slots come back before the table grows, each
// time under a new generation, and a generation never wraps round to 0.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/SlotTable.h"

namespace {

struct TestSlot {
  uint32_t generation = 1;
  int value = 0;
};

TEST(SlotTableTest, AReleasedSlotComesBackUnderANewGenerationBeforeTheTableGrows) {
  engine::SlotTable<TestSlot> table;
  const uint32_t first = table.Take(), second = table.Take();
  EXPECT_EQ(first, 1u);  // slot 0 means none
  EXPECT_EQ(second, 2u);
  table.Release(first);
  EXPECT_EQ(table.Take(), first);
  EXPECT_EQ(table[first].generation, 2u);
  EXPECT_EQ(table[second].generation, 1u);
  EXPECT_EQ(table.Take(), 3u);
  EXPECT_EQ(table.size(), 4u);
}

TEST(SlotTableTest, TheGenerationSkipsZeroWhenItWrapsRound) {
  engine::SlotTable<TestSlot> table;
  const uint32_t index = table.Take();
  table[index].generation = std::numeric_limits<uint32_t>::max();
  table.Release(index);
  EXPECT_EQ(table[index].generation, 1u);
}

}  // namespace
