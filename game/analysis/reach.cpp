// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/reach.h"

#include <bit>

namespace tolvenare::analysis {

/*
 * The fixpoint. A cell may be empty if it is a gap or a card that may move stands in it; a card
 * 2..10 outside the held set may move into a cell that may be empty right of a cell its
 * predecessor may stand in, an ace into a cell of column 1 that may be empty.
 *
 * Given the cells that may be empty, E, the cells of one suit follow up its chain: card k may
 * stand in its own cell and, for each lower card j of its suit with no held card among j+1..k,
 * in the cell k-j right of j's own when all the cells from j's to that one are in E and in one
 * row; for the ace's chain, in the cell k columns right of column 1 when the cells from column 1
 * to it are in E. A held card stands still, so the chain of the cards after it starts at its own
 * cell. So whether card k may move asks only for the runs of E right of the suit's cells: the
 * trailing ones of E shifted down to the cell right of card j, moved up to ranks j+1..., mark
 * every card those runs reach. That holds for the ten ranks at once, one lane a suit, with no
 * chain from rank to rank; the cards that may move then add their cells to E, until E stops
 * growing. The cells are built once at the end, up each chain, from the last E.
 */

namespace {

constexpr uint64_t kRanks = (uint64_t{1} << 10) - 1;

Lanes rightOf(Lanes cells) {
    return (cells & ~splat(kColumn11)) << 1;
}

// The trailing ones of each lane.
Lanes trailingOnes(Lanes lanes) {
    return lanes & ~(lanes + 1);
}

// The lowest set bit of each lane, all ones below it (all ones where no bit is set).
Lanes belowLowest(Lanes lanes) {
    return (lanes & (0 - lanes)) - 1;
}

} // namespace

HOT_CLONES void reachOutside(const Standing& standing, uint64_t held, Reach& reach) {
    // Ranks as bits, one lane a suit.
    const Lanes heldRanks = Lanes{held >> 1, held >> 11, held >> 21, held >> 31} & splat(kRanks);
    // The ranks a chain from each rank's cell may reach: those above it, below the next held.
    std::array<Lanes, 10> chain;
    for (int rank = 0; rank < 10; ++rank) {
        const Lanes above = splat(kRanks & ~((uint64_t{2} << rank) - 1));
        chain[rank] = above & belowLowest(heldRanks & above);
    }
    const Lanes aceChain = splat(kRanks) & belowLowest(heldRanks);

    uint64_t emptiable = standing.gaps;
    uint64_t moving = 0; // the cards that may move, 16 bits a suit, a bit a rank
    for (;;) {
        // Runs from column 1, the ace's chain, in any row.
        uint64_t fromColumn1 = 0;
        for (int r = 0; r < kRows; ++r) {
            const uint64_t row = emptiable >> cellOf(r + 1, 1) & ((uint64_t{1} << kColumns) - 1);
            fromColumn1 |= row & ~(row + 1);
        }
        Lanes mayMove = splat(fromColumn1) & aceChain;
        // Column 1 left out, so that no run goes on into the next row.
        const Lanes empty = splat(emptiable & ~kColumn1);
#pragma GCC unroll 10
        for (int rank = 0; rank < 10; ++rank)
            mayMove |=
                trailingOnes(empty >> standing.rightOfCell[rank]) << (rank + 1) & chain[rank];
        const uint64_t now = mayMove[0] | mayMove[1] << 16 | mayMove[2] << 32 | mayMove[3] << 48;
        const uint64_t fresh = now & ~moving;
        if (fresh == 0)
            break;
        moving = now;
        for (uint64_t cards = fresh; cards != 0; cards &= cards - 1) {
            const int bit = std::countr_zero(cards);
            emptiable |= standing.byRank[bit & 15][bit >> 4];
        }
    }

    const Lanes empty = splat(emptiable);
    Lanes left{};
#pragma GCC unroll 10
    for (int rank = 0; rank < 10; ++rank) {
        const Lanes free = (heldRanks >> rank & 1) - 1;
        const Lanes into = (rank == 0 ? splat(kColumn1) : rightOf(left)) & empty & free;
        left = standing.byRank[rank] | into;
        reach.byRank[rank] = left;
    }
    reach.mayMove = (moving & kRanks) << 1 | (moving >> 16 & kRanks) << 11 |
                    (moving >> 32 & kRanks) << 21 | (moving >> 48 & kRanks) << 31;
    reach.emptiable = emptiable;
}

} // namespace tolvenare::analysis
