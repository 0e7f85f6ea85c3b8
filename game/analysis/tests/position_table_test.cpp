// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/position_table.h"

#include <gtest/gtest.h>

using namespace tolvenare::analysis;

namespace {

using Clock = PositionTable::Clock;

// Keys of every width: any card anywhere.
PositionCode anywhere() {
    std::array<uint64_t, kCards + 1> cells;
    cells.fill((uint64_t{1} << kCells) - 1);
    return PositionCode(cells);
}

// How many distinct positions a table takes before it answers full.
uint32_t positionsTaken(PositionTable& table, uint32_t tries) {
    for (uint32_t i = 0; i < tries; ++i) {
        uint32_t index = 0;
        const PositionTable::Key key{i, i * 7919, 0, 1};
        if (table.insert(key, table.hash(key), PositionTable::kStart, 0, 0, index) ==
            PositionTable::Insert::full)
            return i;
        EXPECT_EQ(index, i);
    }
    return tries;
}

} // namespace

// A doubling late in a large search takes a good part of a second, so none is begun past the
// deadline: the first slots (4096) are filled to seven eighths and no further.
TEST(PositionTable, NoDoublingPastTheDeadline) {
    PositionTable late(anywhere(), std::size_t{64} << 20, Clock::now());
    EXPECT_EQ(positionsTaken(late, 10000), 4096 * 7 / 8);

    PositionTable inTime(anywhere(), std::size_t{64} << 20, Clock::now() + std::chrono::hours(1));
    EXPECT_EQ(positionsTaken(inTime, 10000), 10000u);
}

// Positions met again are found, with their entry, once the slots have doubled (at 2868); one
// never put in is not, nor anything in a table that has no slots yet.
TEST(PositionTable, FindsWhatItHoldsAcrossADoubling) {
    PositionTable table(anywhere(), std::size_t{64} << 20, Clock::now() + std::chrono::hours(1));
    const PositionTable::Key key{1234, 1234 * 7919, 0, 1};
    uint32_t index = 0;
    EXPECT_FALSE(table.lookup(key, table.hash(key), index));
    ASSERT_EQ(positionsTaken(table, 5000), 5000u);
    EXPECT_TRUE(table.lookup(key, table.hash(key), index));
    EXPECT_EQ(index, 1234u);
    const PositionTable::Key absent{5000, 5000 * 7919, 0, 1};
    EXPECT_FALSE(table.lookup(absent, table.hash(absent), index));
    EXPECT_EQ(table.insert(key, table.hash(key), 0, 0, 0, index), PositionTable::Insert::present);
    EXPECT_EQ(index, 1234u);
    EXPECT_EQ(table.key(index), key);
}
