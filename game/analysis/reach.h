// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What clicks on the cards outside a held set can ever do from a position: a least fixpoint of
// the cells each card may stand in, the cards that may move and the cells that may be empty.
// The solver's finer stubborn sets and its out-of-reach test are built on it.

#include "analysis/board.h"

#include <array>
#include <cstdint>
#include <span>

namespace tolvenare::analysis {

// The hot functions are built twice, for plain x86-64 and for x86-64-v3 (AVX2 for the lanes
// below, POPCNT), and the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define HOT_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define HOT_CLONES
#endif

constexpr uint64_t kColumn1 = columnCells(1);
constexpr uint64_t kColumn11 = columnCells(kColumns);

// Cell masks for the four suits side by side, one lane a suit, so that the fixpoint follows the
// four chains of ten cards at once. They pass between translation units by reference only, so
// how a build for plain x86-64 would pass them by value (not in AVX registers) does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes = uint64_t __attribute__((vector_size(32)));

constexpr Lanes splat(uint64_t mask) {
    return Lanes{mask, mask, mask, mask};
}

// What the clicks outside a set can ever do: the cells each card may stand in, the cards that
// may move, the cells that may be empty (cards and cells a bit each, as the board numbers them).
struct Reach {
    std::array<Lanes, 10> byRank; // by rank from the ace, one lane a suit
    uint64_t mayMove = 0;
    uint64_t emptiable = 0;

    uint64_t cells(int card) const { return byRank[(card - 1) % 10][(card - 1) / 10]; }
};

// The position as the fixpoint starts from it: each card's cell, by rank as in Reach, the gaps,
// and the clicks that move a card now (each such card may move unless it is held, so its cell
// starts among those that may be empty, without a pass to find it).
struct Standing {
    std::array<std::array<uint8_t, 4>, 10> byRank;
    uint64_t gaps;
    std::array<Move, 8> moves;
    int moveCount;

    // `moves`: every click that moves a card, as Board::moves gives them.
    Standing(const Board& board, std::span<const Move> moves);
    explicit Standing(const Board& board);
};

// The least fixpoint of what clicks on the cards outside `held` (a bit each) can do.
void reachOutside(const Standing& standing, uint64_t held, Reach& reach);

} // namespace tolvenare::analysis
