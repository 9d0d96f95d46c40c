// The ring rule every pool takes its slots by, written out with literal pool sizes and
// indices: a new item takes the slot the index names, the index moves on and wraps
// after the last slot, and an index that is not a slot of the pool is read as slot 0.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/world/world.h"

namespace {

struct RingCase {
  int32_t index;
  int32_t size;
  int32_t slot;  // the slot taken
  int32_t next;  // the index afterwards
};

const RingCase kRingCases[] = {
    {0, 50, 0, 1},   {7, 50, 7, 8},  {48, 50, 48, 49}, {49, 50, 49, 0},
    {19, 20, 19, 0}, {0, 1, 0, 0},   {-1, 20, 0, 1},   {20, 20, 0, 1},
    {21, 20, 0, 1},  {50, 50, 0, 1}, {-50, 50, 0, 1},  {1000, 15, 0, 1},
};

TEST(Ring, TakesTheNamedSlotAndWrapsAndReadsAStrayIndexAsSlotZero) {
  for (const RingCase& c : kRingCases) {
    int32_t index = c.index;
    EXPECT_EQ(TakeRingSlot(index, c.size), c.slot) << c.index << " of " << c.size;
    EXPECT_EQ(index, c.next) << c.index << " of " << c.size;
  }
}

}  // namespace
