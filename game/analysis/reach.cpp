// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/reach.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvenare::analysis {

/*
 * A cell may be empty if it is a gap or a card that may move stands in it; a card 2..10 outside
 * the held set may move into a cell that may be empty right of a cell its predecessor may stand
 * in, an ace into a cell of column 1 that may be empty.
 *
 * Given the cells that may be empty, E, card k of a suit may stand in its own cell and in the
 * cell k-j right of the cell of a lower card j of its suit, when every cell from the one right of
 * j's to that one is in E and in j's row and no card among j+1..k is held (a held card stands
 * still, so the chain after it starts at its own cell); through the ace's chain, in the cell k
 * columns right of column 1 when the cells of its row from column 1 to it are in E. So whether a
 * card may move needs no cells at all, only the runs of E right of the cards of its suit: the
 * trailing ones of E shifted down to the cell right of card j mark the ranks from j+1 on that
 * the run reaches. The ten ranks are done at once, one lane a suit, with no chain from rank to
 * rank; the cards that may move then add their cells to E, until E stops growing, and the cells
 * are built once, up each chain, from the last E.
 */

namespace {

constexpr uint64_t kRanks = (uint64_t{1} << 10) - 1;

// The bit of each rank, and one past the ten, in every lane: constants, which a build for
// several processors does not always fold when they are spelled out in the passes below.
constexpr auto kRankBits = [] {
    std::array<Lanes, 11> bits{};
    for (int rank = 0; rank < 11; ++rank)
        bits[rank] = splat(uint64_t{1} << rank);
    return bits;
}();

Lanes rightOf(Lanes cells) {
    return (cells & ~splat(kColumn11)) << 1;
}

// Each lane the union of all four.
Lanes everyLane(Lanes lanes) {
    lanes |= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
    return lanes | __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2);
}

// The run of ones of each lane that starts just above the bit of `rank`.
Lanes runAbove(Lanes lanes, int rank) {
    return lanes & ~(lanes + kRankBits[rank + 1]);
}

// The lowest set bit of each lane, all ones below it (all ones where no bit is set).
Lanes belowLowest(Lanes lanes) {
    return (lanes & (0 - lanes)) - 1;
}

// The cells of the four cards of `rank`, as numbers.
Lanes cellsAt(const Standing& standing, int rank) {
    uint32_t four;
    std::memcpy(&four, standing.byRank[rank].data(), sizeof four);
    return splat(four) >> Lanes{0, 8, 16, 24} & splat(0xff);
}

// Each lane of `bits` shifted down by its own count. Plain x86-64 has no such shift, and GCC
// makes one there lane by lane through memory, which stalls every pass: two shifts of each half
// of the lanes, one by each of its counts, blended, stay in registers.
template <bool kLaneShifts> Lanes shiftedDown(Lanes bits, Lanes counts) {
#if defined(__SSE2__)
    if constexpr (!kLaneShifts) {
        using Half = long long __attribute__((vector_size(16)));
        const auto shift = [&](int lane) {
            const Half half{static_cast<long long>(bits[lane]),
                            static_cast<long long>(bits[lane + 1])};
            const Half by{static_cast<long long>(counts[lane]),
                          static_cast<long long>(counts[lane + 1])};
            const Half low = _mm_srl_epi64(half, by);
            const Half high = _mm_srl_epi64(half, _mm_unpackhi_epi64(by, by));
            return _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(high), _mm_castsi128_pd(low)));
        };
        const Half low = shift(0);
        const Half high = shift(2);
        return Lanes{static_cast<uint64_t>(low[0]), static_cast<uint64_t>(low[1]),
                     static_cast<uint64_t>(high[0]), static_cast<uint64_t>(high[1])};
    }
#endif
    return bits >> counts;
}

// The cell of each lane's card of `rank`, raised by 10, where `mayMove` holds the rank, else
// nothing: x86-64-v3 shifts the rank's bit there (`toRank` is that cell less the rank), plain
// x86-64 masks the cell (`raisedCell`).
template <bool kLaneShifts>
[[gnu::always_inline]] inline Lanes raisedCellIfMoving(Lanes mayMove, int rank, Lanes toRank,
                                                       Lanes raisedCell) {
    if constexpr (kLaneShifts)
        return (mayMove & kRankBits[rank]) << toRank;
    return raisedCell & (0 - (mayMove >> rank & 1));
}

// Inlined into each clone, so that each is built for its processor.
template <bool kLaneShifts>
[[gnu::always_inline]] inline void leastFixpoint(const Standing& standing, uint64_t held,
                                                 Reach& reach) {
    // Ranks as bits, one lane a suit.
    const Lanes heldRanks = Lanes{held >> 1, held >> 11, held >> 21, held >> 31} & splat(kRanks);
    // The ranks a chain from each rank's cell may reach: those above it, below the next held.
    std::array<Lanes, 10> chain;
    const Lanes aceChain = splat(kRanks) & belowLowest(heldRanks);
    // E is kept shifted up by 10, raised, so that each rank's run can be shifted down to start
    // just above the rank's own bit, and the cell of a card that may move shifted up from it.
    std::array<Lanes, 10> toRank;
    std::array<Lanes, 10> raisedCells;
#pragma GCC unroll 10
    for (int rank = 0; rank < 10; ++rank) {
        const Lanes above = splat(kRanks) & (0 - kRankBits[rank + 1]);
        chain[rank] = above & belowLowest(heldRanks & above);
        const Lanes cells = cellsAt(standing, rank);
        toRank[rank] = cells + (10 - rank);
        raisedCells[rank] = splat(1) << toRank[rank] << rank;
    }

    // A card that a click moves now may move with the gaps alone, unless it is held: its cell
    // starts among those that may be empty, which spares the first pass.
    uint64_t start = standing.gaps;
    for (int i = 0; i < standing.moveCount; ++i)
        start |=
            (uint64_t{1} << standing.moves[i].from) & ((held >> standing.moves[i].card & 1) - 1);

    // The cells that may be empty, in every lane, so that no pass waits for the lanes to be
    // gathered into one word and spread again.
    const Lanes gaps = splat(standing.gaps) << 10;
    const Lanes rowStarts = Lanes{10, 21, 32, 43};
    const Lanes row = splat((uint64_t{1} << kColumns) - 1);
    const Lanes notColumn1 = splat(~(kColumn1 << 10));
    Lanes raised = splat(start) << 10;
    Lanes mayMove; // a bit a rank
    for (;;) {
        // Runs from column 1, the ace's chain, one lane a row.
        const Lanes rows = shiftedDown<kLaneShifts>(raised, rowStarts) & row;
        mayMove = everyLane(rows & ~(rows + 1)) & aceChain;
        // Column 1 left out, so that no run goes on into the next row.
        const Lanes empty = raised & notColumn1;
#pragma GCC unroll 10
        for (int rank = 0; rank < 10; ++rank)
            mayMove |= runAbove(shiftedDown<kLaneShifts>(empty, toRank[rank]), rank) & chain[rank];
        Lanes grown = gaps;
#pragma GCC unroll 10
        for (int rank = 0; rank < 10; ++rank)
            grown |=
                raisedCellIfMoving<kLaneShifts>(mayMove, rank, toRank[rank], raisedCells[rank]);
        grown = everyLane(grown);
        if (grown[0] == raised[0])
            break;
        raised = grown;
    }
    const Lanes emptiable = raised >> 10;

    Lanes left{};
#pragma GCC unroll 10
    for (int rank = 0; rank < 10; ++rank) {
        const Lanes free = (heldRanks >> rank & 1) - 1;
        const Lanes into = (rank == 0 ? splat(kColumn1) : rightOf(left)) & emptiable & free;
        left = raisedCells[rank] >> 10 | into;
        reach.byRank[rank] = left;
    }
    reach.mayMove = mayMove[0] << 1 | mayMove[1] << 11 | mayMove[2] << 21 | mayMove[3] << 31;
    reach.emptiable = emptiable[0];
}

} // namespace

Standing::Standing(const Board& board, std::span<const Move> clicks)
    : gaps(board.gaps()), moveCount(static_cast<int>(clicks.size())) {
    for (int rank = 0; rank < 10; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            byRank[rank][suit] = static_cast<uint8_t>(board.where(1 + rank + 10 * suit));
    std::copy(clicks.begin(), clicks.end(), moves.begin());
}

Standing::Standing(const Board& board) : Standing(board, {}) {
    moveCount = board.moves(moves);
}

HOT_CLONES void reachOutside(const Standing& standing, uint64_t held, Reach& reach) {
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__clang__)
    // The loader's own test for the clones: true in the x86-64-v3 one, false in the plain one.
    if (!__builtin_cpu_supports("x86-64-v3"))
        return leastFixpoint<false>(standing, held, reach);
#endif
    leastFixpoint<true>(standing, held, reach);
}

} // namespace tolvenare::analysis
